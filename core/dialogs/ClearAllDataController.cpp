/*
 * Walks one dialog through three pages: question, waiting and done. Yes swaps the question for the
 * waiting page and asks the optional cloud hook to delete the account; its answer, good or bad,
 * leads to Cleared, which resets the local data and shows the done page. No and OK both end in the
 * Close routine, which removes the dialog and, after OK, loads the player data. busy_ makes sure
 * that only the first accepted Yes or No counts.
 */
#include "core/dialogs/ClearAllDataController.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "core/dialogs/DialogBuild.h"
#include "core/dialogs/NoInternetPanel.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

namespace {
void Play(engine::GameObject* o, const char* state) {
    if (auto* a = o->GetComponent<engine::Animator>()) a->Play(state, -1, 0.0f);
}
}  // namespace

engine::Template ClearAllDataController::Template() {
    return [](engine::GameObject* parent) {
        auto* root = DialogBuild::Root(parent, "ClearDataPanel");
        auto* c = root->AddComponent<ClearAllDataController>();
        auto* frame = DialogBuild::Frame(root, {860, 640});
        // Each page is an object stretched over the same frame, so changing pages takes only
        // SetActive; waiting and done start inactive.
        auto* q = engine::GameObject::Create("Question", frame);
        engine::RectTransform::Stretch(q);
        DialogBuild::Title(q, {860, 640}, DialogBuild::Loc("clear_data_title"));
        DialogBuild::Label(q, "Message", DialogBuild::Loc("clear_data_message"), {0, 40}, {760, 200}, 38);
        DialogBuild::Button(q, "YesBtn", "btn_red", {-190, -210}, {320, 120}, DialogBuild::Loc("clear_data_yes"),
                            DialogBuild::Call(c, &ClearAllDataController::OnClickYes));
        DialogBuild::Button(q, "NoBtn", "btn_green", {190, -210}, {320, 120}, DialogBuild::Loc("clear_data_no"),
                            DialogBuild::Call(c, &ClearAllDataController::OnClickNo));
        c->question = q;
        auto* w = engine::GameObject::Create("Waiting", frame);
        engine::RectTransform::Stretch(w);
        DialogBuild::Label(w, "Message", DialogBuild::Loc("clear_data_waiting"), {0, 0}, {760, 120}, 42);
        w->SetActive(false);
        c->waiting = w;
        auto* d = engine::GameObject::Create("Done", frame);
        engine::RectTransform::Stretch(d);
        DialogBuild::Label(d, "Message", DialogBuild::Loc("clear_data_done"), {0, 60}, {760, 200}, 42);
        DialogBuild::Button(d, "OkBtn", "btn_green", {0, -210}, {340, 120}, DialogBuild::Loc("message_ok"),
                            DialogBuild::Call(c, &ClearAllDataController::OnClickDone));
        d->SetActive(false);
        c->done = d;
        return root;
    };
}

void ClearAllDataController::Start() { Play(gameObject(), "Appear"); }

void ClearAllDataController::OnClickYes() {
    // busy_ stays set once Yes is accepted, so neither button can start anything while the cloud
    // answer is pending. The network test comes before it is set, so the player can press Yes
    // again after the notice.
    if (busy_) return;
    if (!platform::Services::device().isReachable()) {
        NoInternetPanel::Open(gameObject()->parent());
        return;
    }
    busy_ = true;
    if (auto* q = question.get()) q->SetActive(false);
    if (auto* w = waiting.get()) w->SetActive(true);
    // A weak reference, so that a late cloud answer does not reach a destroyed dialog.
    engine::Ref<ClearAllDataController> self(this);
    auto cleared = [self](bool cloudOk) {
        if (!cloudOk) engine::Log::Warning("Clear data: the cloud copy could not be deleted; the local data is cleared");
        if (auto* c = self.get()) c->Cleared();
    };
    // With no hook the answer is given within this call, so waiting has already made way for done
    // when OnClickYes returns.
    if (ServiceLinks::clearCloudAccount)
        ServiceLinks::clearCloudAccount(cleared);
    else
        cleared(true);
}

void ClearAllDataController::Cleared() {
    if (auto* dc = DataController::Instance.get())
        dc->ResetData();
    else
        engine::Log::Error("Clear data: no data service; nothing was cleared");
    if (auto* w = waiting.get()) w->SetActive(false);
    if (auto* d = done.get()) d->SetActive(true);
}

void ClearAllDataController::OnClickNo() {
    if (busy_) return;
    busy_ = true;
    StartRoutine(Close(false));
}

void ClearAllDataController::OnClickDone() {
    // Turning the done page off is also the guard: a second OK finds it inactive and does not
    // start another Close.
    if (!done || !done->activeSelf()) return;
    done->SetActive(false);
    StartRoutine(Close(true));
}

engine::Routine ClearAllDataController::Close(bool restart) {
    Play(gameObject(), "Disappear");
    // Leaves the Disappear state 0.4 s to play before the object is destroyed.
    co_await engine::WaitForSeconds(0.4f);
    engine::Destroy(gameObject());
    // The fresh record goes through the player data's start-up, which opens the first scene.
    if (restart)
        if (auto* dc = DataController::Instance.get()) dc->LoadData();
}

}  // namespace jambry
