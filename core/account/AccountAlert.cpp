/*
 * Builds an overlay that shows two GameData copies side by side and reports which one the player
 * picked. Spawn instantiates the template and has Init write the six numbers, while Start plays
 * the entry animation and disables Continue until a toggle first changes. Both buttons end in
 * Finish, which destroys the alert and hands the answer to DatabaseController::ChooseCopy. The
 * order of toogles matters: index 0 must be the cloud card, because OnClickContinue reads that
 * entry alone.
 */
#include "core/account/AccountAlert.h"

#include "core/account/DatabaseController.h"
#include "core/dialogs/DialogBuild.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

namespace {

using B = DialogBuild;
using engine::GameObject;

// One copy's column: a toggle card with its gold, rubies and level.
engine::Toggle* Column(GameObject* frame, const char* name, const char* titleKey, float x, engine::Ref<engine::Text>& gold,
                       engine::Ref<engine::Text>& ruby, engine::Ref<engine::Text>& level) {
    // The two columns sit at x -200 and 200, 400 apart, and a card is 360 wide, so 40 units stay
    // free between them. A wider card has to fit that spacing.
    auto* card = engine::UiBuild::AddImage(frame, name, "copy_card", {x, 0}, {360, 560});
    auto* toggle = card->gameObject()->AddComponent<engine::Toggle>();
    auto* tick = engine::UiBuild::AddImage(card->gameObject(), "Tick", "icon_tick", {130, 230}, {70, 70});
    // The tick and the icons take no raycasts, so a tap on them reaches the card's toggle beneath.
    tick->raycastTarget = false;
    toggle->graphic = tick;
    // Both cards start off, and no listener runs, so this does not count as a choice.
    toggle->SetIsOnWithoutNotify(false);
    B::Label(card->gameObject(), "Title", B::Loc(titleKey), {0, 200}, {320, 70}, 38);
    // Each row stores its value label in the caller's reference, which is how Init later finds the
    // text to fill. The "0" is only shown until then.
    auto row = [&](const char* icon, float y, engine::Ref<engine::Text>& out) {
        engine::UiBuild::AddImage(card->gameObject(), std::string(icon) + "Icon", icon, {-100, y}, {80, 80})->raycastTarget = false;
        out = B::Label(card->gameObject(), std::string(icon) + "Value", "0", {50, y}, {200, 70}, 44);
    };
    row("coin", 70, gold);
    row("ruby", -50, ruby);
    row("hud_level_star", -170, level);
    return toggle;
}

}  // namespace

engine::Template AccountAlert::Template() {
    // The lambda builds a new object tree on each run, so the listeners below are bound to the
    // copy being built and not to a shared one.
    return [](GameObject* parent) {
        GameObject* host = GameObject::Create("AccountAlert", parent);
        host->AddComponent<engine::Canvas>()->sortingOrder = 940;
        engine::RectTransform::Stretch(host);
        auto* alert = host->AddComponent<AccountAlert>();
        GameObject* root = B::Root(host, "Panel");
        GameObject* frame = B::Frame(root, {900, 1240});
        B::Title(frame, {900, 1240}, B::Loc("account_alert_title"));
        B::Label(frame, "Message", B::Loc("account_alert_message"), {0, 360}, {800, 130}, 34);
        B::Button(frame, "CloseBtn", "btn_close", {400, 550}, {100, 100}, "", B::Call(alert, &AccountAlert::OnClickClose));
        engine::Ref<AccountAlert> ref(alert);
        auto* cloudToggle = Column(frame, "CloudCopy", "account_alert_cloud", -200, alert->remoteGold, alert->remoteRuby,
                                   alert->remoteLevel);
        auto* localToggle = Column(frame, "LocalCopy", "account_alert_local", 200, alert->localGold, alert->localRuby,
                                   alert->localLevel);
        for (auto* t : {cloudToggle, localToggle}) {
            alert->toogles.emplace_back(t);
            engine::Ref<engine::Toggle> self(t);
            // The listener holds references instead of raw pointers, so an event that arrives
            // after the alert is destroyed finds null and returns. Switching the other card off
            // without notifying keeps this listener from running again for that card: ticking the
            // cloud card clears the local one within a single event.
            t->onValueChanged.AddListener([ref, self](bool on) {
                auto* a = ref.get();
                if (!a) return;
                // One copy is chosen at a time.
                if (on)
                    for (auto& other : a->toogles)
                        if (other.get() != self.get()) other->SetIsOnWithoutNotify(false);
                a->OnClickToggle(on);
            });
        }
        alert->continueBtn = B::Button(frame, "ContinueBtn", "btn_green", {0, -460}, {440, 130}, B::Loc("account_alert_continue"),
                                       B::Call(alert, &AccountAlert::OnClickContinue));
        return host;
    };
}

AccountAlert* AccountAlert::Spawn(const GameData& localData, const GameData& remoteData) {
    auto* obj = engine::Instantiate(Template(), nullptr);
    auto* alert = obj ? obj->GetComponent<AccountAlert>() : nullptr;
    if (alert) alert->Init(localData, remoteData);
    return alert;
}

void AccountAlert::Init(const GameData& localData, const GameData& remoteData) {
    engine::DontDestroyOnLoad(gameObject());
    // A label that is not set or no longer exists is skipped, and the remaining numbers are still
    // written.
    auto set = [](engine::Ref<engine::Text>& t, int v) {
        if (auto* x = t.get()) x->text = std::to_string(v);
    };
    set(localGold, localData.gold);
    set(localRuby, localData.ruby);
    set(localLevel, localData.Level());
    set(remoteGold, remoteData.gold);
    set(remoteRuby, remoteData.ruby);
    set(remoteLevel, remoteData.Level());
}

void AccountAlert::Start() {
    if (auto* p = gameObject()->Find("Panel"))
        if (auto* a = p->GetComponent<engine::Animator>()) a->Play("Appear", -1, 0.0f);
    // Continue starts disabled with its text at half opacity; the first toggle event in
    // OnClickToggle undoes both.
    if (auto* b = continueBtn.get()) {
        b->interactable = false;
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::Text>()) t->SetAlpha(0.5f);
    }
}

void AccountAlert::OnClickToggle(bool /*on*/) {
    // Only the first toggle event does any work. Later ones, on or off, leave Continue enabled,
    // since chosen_ is not reset.
    if (chosen_) return;
    chosen_ = true;
    if (auto* b = continueBtn.get()) {
        b->interactable = true;
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::Text>()) t->SetAlpha(1);
    }
}

void AccountAlert::OnClickContinue() {
    if (!chosen_) return;
    // The cloud card alone decides. If it is off, or the list is empty or its toggle is gone, the
    // result is false, meaning the local copy.
    const bool cloudCopy = !toogles.empty() && toogles[0] && toogles[0]->isOn();
    Finish(cloudCopy);
}

void AccountAlert::OnClickClose() { Finish(false); }

void AccountAlert::Finish(bool cloudCopy) {
    // Continue and Close both come through here, and the flag lets one call pass, so ChooseCopy
    // runs at most once per alert.
    if (done_) return;
    done_ = true;
    engine::Destroy(gameObject());
    if (auto* db = DatabaseController::Instance.get()) db->ChooseCopy(cloudCopy);
}

}  // namespace jambry
