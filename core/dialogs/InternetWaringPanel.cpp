/*
 * Shows the warning and, on request, rechecks the network before letting go. OnHide starts the
 * Recheck routine, which hides the warning behind the indicator, waits, and then either destroys
 * the panel and calls reloadMenu or brings the warning back. checking_ spans the whole routine, so
 * further presses meanwhile are ignored.
 */
#include "core/dialogs/InternetWaringPanel.h"

#include "core/dialogs/DialogBuild.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

namespace {
void PlayFromStart(engine::GameObject* o, const char* state) {
    if (auto* a = o->GetComponent<engine::Animator>()) a->Play(state, -1, 0.0f);
}
}  // namespace

engine::Template InternetWaringPanel::Template(std::function<void()> reload) {
    return [reload](engine::GameObject* parent) {
        auto* root = DialogBuild::Root(parent, "InternetWarningPanel");
        auto* panel = root->AddComponent<InternetWaringPanel>();
        panel->reloadMenu = reload;
        auto* frame = DialogBuild::Frame(root, {860, 680});
        DialogBuild::Title(frame, {860, 680}, DialogBuild::Loc("internet_warning_title"));
        engine::UiBuild::AddImage(frame, "Icon", "icon_no_internet", {0, 90}, {150, 150})->raycastTarget = false;
        DialogBuild::Label(frame, "Message", DialogBuild::Loc("internet_warning_message"), {0, -70}, {760, 150}, 38);
        // Bound to OnHide, so the button and a hide request do the same thing: neither closes the
        // warning without a check.
        DialogBuild::Button(frame, "RetryBtn", "btn_green", {0, -240}, {380, 120},
                            DialogBuild::Loc("internet_warning_retry"),
                            DialogBuild::Call(panel, &InternetWaringPanel::OnHide));
        // Another full-screen root inside the first, with its own shade. Label sets the ink
        // colour, so white is set on the returned text afterwards.
        auto* check = DialogBuild::Root(root, "InternetCheck");
        DialogBuild::Label(check, "Text", DialogBuild::Loc("internet_warning_checking"), {0, 0}, {700, 100}, 48)
            ->color = engine::Color::White();
        check->SetActive(false);
        panel->internetCheck = check;
        return root;
    };
}

void InternetWaringPanel::Start() { PlayFromStart(gameObject(), "Appear"); }

void InternetWaringPanel::OnHide() {
    if (checking_) return;  // one check at a time
    checking_ = true;
    StartRoutine(Recheck());
}

engine::Routine InternetWaringPanel::Recheck() {
    PlayFromStart(gameObject(), "Disappear");
    if (auto* c = internetCheck.get()) c->SetActive(true);
    co_await engine::WaitForSeconds(2.0f);
    if (auto* c = internetCheck.get()) c->SetActive(false);
    // Read only after the 2 s wait, so a connection that comes back during the wait still counts.
    if (platform::Services::device().isReachable()) {
        // The warning pushed no back-stack entry when it opened, so it takes none off here.
        engine::Destroy(gameObject(), 0.2f);
        // The panel is destroyed with a 0.2 s delay, and checking_ stays true on this path, so a
        // press in that time starts no second check.
        if (reloadMenu)
            reloadMenu();
        else
            engine::Log::Warning("Internet warning: no hub to run again");
        co_return;
    }
    PlayFromStart(gameObject(), "Appear");
    // Only a failed check clears the flag, which makes the button work again.
    checking_ = false;
}

}  // namespace jambry
