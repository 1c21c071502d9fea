/*
 * Keeps the saved piggy cycle in step with the clock and shows its state on the hub. SetupData
 * does the writing: it starts a cycle when one is due, takes off the elapsed seconds and sets the
 * button, bar, dot and timer; it runs on Start, after a pig is broken and when the intro ends.
 * Update only reads that state to redraw the timer. Saved duration and time stamp form a pair, the
 * seconds left as of that moment, so they must be written together. Clicks, the full-pig animation
 * and the intro all reach the popup through OpenPanel.
 */
#include "shop/piggy/PiggyBankBtnController.h"

#include "core/DataController.h"
#include "core/FreezeWhileShown.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/piggy/FullPiggyBankPanelController.h"
#include "shop/piggy/PiggyBankPanelController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace jambry {

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
}  // namespace

double PiggyBankBtnController::NowLocal() { return DataController::ConvertToUnixTime(engine::Clock::Now()); }

void PiggyBankBtnController::Awake() {
    if (!Instance) Instance = this;
}

// Awake lets the first button keep Instance, so a second one must not clear it when it goes.
void PiggyBankBtnController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void PiggyBankBtnController::SetupData() {
    auto* dc = Data();
    if (!dc) return;
    const double now = NowLocal();
    // BreakPig sets both conditions, the flag and a duration of 0, and then calls SetupData, so a
    // bought pig starts its next cycle at once.
    if (dc->isFirstOpenPB && dc->PbTimeDuration() <= 0) {
        // A new 24-hour cycle; an unbought pig of the last one is emptied.
        engine::PlayerPrefs::SetInt("has_full_pb", 0);
        dc->SetPbRuby(0);
        dc->SetPbTimeDuration(86400);
        dc->SetPbTimeStamp(now);
        dc->isFirstOpenPB = false;
        dc->SaveData();
    }
    // Besides the level, the flag needs at least one ruby in the pig, so it turns false again
    // right after a pig is emptied. CanShowTutorial reads it too.
    isPassLevel17 = dc->GetLevelState(1, 7) > 0 && dc->PbRuby() > 0;
    // Takes off whole seconds since the stamp, then moves the stamp: 86400 left and 90 seconds
    // gone gives 86310. Without the new stamp the next call would take the same 90 seconds off
    // again. In a cycle started just above, the difference is 0.
    dc->SetPbTimeDuration(dc->PbTimeDuration() - static_cast<int>(std::trunc(now - dc->PbTimeStamp())));
    dc->SetPbTimeStamp(now);
    bool shown = isPassLevel17;
    // Only a full pig disappears when its time is up; a partly filled one stays on the hub.
    if (dc->IsFullPB() && dc->PbTimeDuration() <= 0) shown = false;
    Show(piggyBankBtn, shown);
    // Both counts are cast first, as an integer division would give 0 for every pig that is not
    // full. With 90 of 150 rubies the fill is 0.6, which already lights the dot, since the limit
    // is inclusive.
    const float fill = static_cast<float>(dc->PbRuby()) / static_cast<float>(dc->CurrentPbStorage());
    if (auto* img = progressImg.get()) img->SetFillAmount(fill);
    Show(notify, fill >= PiggyBankPanelController::BuyShare && isPassLevel17);
    if (auto* t = timeText.get()) t->gameObject()->SetActive(fill == 1.0f);
}

void PiggyBankBtnController::Update() {
    // The full pig's timer, refreshed once a second.
    auto* t = timeText.get();
    auto* dc = Data();
    if (!t || !dc || !t->gameObject()->activeInHierarchy()) return;
    const float now = static_cast<float>(engine::Time::unscaledTime());
    // The stamp starts at -1, so the first pass with a visible timer draws at once. Unscaled time
    // keeps the one-second step independent of the game clock, which the intro stops.
    if (timeTextStamp_ >= 0 && now - timeTextStamp_ < 1.0f) return;
    timeTextStamp_ = now;
    // Computed for display and not written back: 3600 stored and 61.9 seconds gone shows 3539
    // seconds. Past the end it stays at 0.
    double left = dc->PbTimeDuration() - std::trunc(NowLocal() - dc->PbTimeStamp());
    if (left < 0) left = 0;
    const float s = static_cast<float>(left);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", DataController::GetHours(s), DataController::GetMinutes(s),
                  DataController::GetSeconds(s));
    t->text = buf;
}

// Asking uses up the answer: the preference is set before true is returned, and later calls give
// false while it stays set. A caller that gets true should therefore go on to ShowFullPiggyPanel.
// A pig that is not full leaves the preference alone.
bool PiggyBankBtnController::CanShowFullPiggyPanel() {
    auto* dc = Data();
    if (engine::PlayerPrefs::GetInt("open_full_piggy", 0) != 0 || !dc || !dc->IsFullPB()) return false;
    engine::PlayerPrefs::SetInt("open_full_piggy", 1);
    return true;
}

void PiggyBankBtnController::ShowFullPiggyPanel() {
    const engine::Template& t = fullPiggyPanel ? fullPiggyPanel : FullPiggyBankPanelController::Template();
    auto* copy = engine::Instantiate(t, OfferLinks::CameraCanvas());
    auto* anim = copy ? copy->GetComponentInChildren<FullPiggyBankPanelController>() : nullptr;
    if (!anim) {
        engine::Log::Error("Piggy bank: the full-pig animation has no controller");
        if (copy) engine::Destroy(copy);
        return;
    }
    // The callback fires more than five seconds later, when the hub may be gone, so it holds a ref
    // and not a bare pointer.
    engine::Ref<PiggyBankBtnController> self(this);
    anim->Init(piggyBankBtn.get(), [self] {
        if (auto* b = self.get()) b->OnClickPiggybankBtn();
    });
}

void PiggyBankBtnController::OpenPanel(bool forceOpen) {
    auto* dc = Data();
    if (!dc) return;
    const int level = dc->PbLevel();
    // Levels count from 1 and entries from 0, so level 1 reads entry 0 and level 8 entry 7; the
    // level must lie in that range. ForceOpen can be set after the popup is created because only
    // its OnHide reads it.
    const engine::Template& own = piggyBankPanelArray[static_cast<std::size_t>(level - 1)];
    auto* copy = engine::Instantiate(own ? own : PiggyBankPanelController::Template(level), OfferLinks::CameraCanvas());
    if (auto* panel = copy ? copy->GetComponentInChildren<PiggyBankPanelController>() : nullptr)
        panel->ForceOpen = forceOpen;
}

void PiggyBankBtnController::SetActiveIcon(bool status) { Show(piggyBankBtn, status); }

// An entry 209 in the tutorial data rules the intro out. The other half of the answer dates from
// the last SetupData, so ask after Start has run.
bool PiggyBankBtnController::CanShowTutorial() {
    auto* dc = Data();
    if (!dc) return false;
    const auto& tuts = dc->GetTutorialData();
    return std::find(tuts.begin(), tuts.end(), 209) == tuts.end() && isPassLevel17;
}

void PiggyBankBtnController::ShowIntroTutorial() { ShowTutorialStep(0); }

// Each overlay stops the game clock while it is up (also when the hub is left with one up); its
// button moves the intro on.
void PiggyBankBtnController::ShowTutorialStep(int step) {
    const engine::Template& t = tutorialPanels[static_cast<std::size_t>(step)];
    engine::GameObject* overlay = t ? engine::Instantiate(t, OfferLinks::CameraCanvas()) : nullptr;
    auto* btn = overlay ? overlay->GetComponentInChildren<engine::Button>() : nullptr;
    // An overlay without a button could not be dismissed, so it is removed and the intro stops
    // here. At the last step SetupData still runs, as it would after a tap.
    if (!btn) {
        engine::Log::Warning("Piggy bank: intro step {} has no overlay", step + 1);
        if (overlay) engine::Destroy(overlay);
        if (step == 2) SetupData();
        return;
    }
    tutorialGo = overlay;
    engine::Ref<FreezeWhileShown> freeze(FreezeWhileShown::On(overlay, "piggy bank intro"));
    engine::Ref<PiggyBankBtnController> self(this);
    engine::Ref<engine::GameObject> go(overlay);
    // The freeze and the overlay are cleared before the controller is checked, so a tap still
    // unfreezes the game when the hub button no longer exists.
    btn->onClick.AddListener([self, go, freeze, step] {
        if (auto* f = freeze.get()) f->Release();
        if (auto* o = go.get()) engine::Destroy(o);
        auto* b = self.get();
        if (!b) return;
        if (step == 2) b->SetupData();
        else b->StartRoutine(b->TutorialAfter(step + 1));
    });
}

engine::Routine PiggyBankBtnController::TutorialAfter(int step) {
    co_await engine::WaitForSeconds(0.2f);
    // The last overlay explains the popup, so the popup is opened first and given 0.2 seconds
    // before the overlay is created.
    if (step == 2) {
        OnClickPiggybankBtn();
        co_await engine::WaitForSeconds(0.2f);
    }
    ShowTutorialStep(step);
}

PiggyBankBtnController* PiggyBankBtnController::Build(engine::GameObject* parent, engine::Vec2 pos) {
    using B = DialogBuild;
    // The controller sits on the host and not on the button, so hiding the button does not switch
    // off the component that has to show it again.
    auto* host = engine::GameObject::Create("PiggyBank", parent);
    auto* ctl = host->AddComponent<PiggyBankBtnController>();
    auto* btn = B::Button(host, "PiggyBankBtn", "piggy_bank", pos, {150, 140}, "",
                          B::Call(ctl, &PiggyBankBtnController::OnClickPiggybankBtn));
    ctl->piggyBankBtn = btn->gameObject();
    engine::UiBuild::AddImage(btn->gameObject(), "BarBack", "bar_back", {0, -80}, {140, 26})->raycastTarget = false;
    auto* fill = engine::UiBuild::AddImage(btn->gameObject(), "Fill", "bar_yellow", {0, -80}, {130, 18});
    fill->raycastTarget = false;
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    ctl->progressImg = fill;
    auto* dot = engine::UiBuild::AddImage(btn->gameObject(), "Notify", "badge_alert", {60, 55}, {44, 44});
    dot->raycastTarget = false;
    ctl->notify = dot->gameObject();
    ctl->timeText = B::Label(btn->gameObject(), "TimeText", "", {0, -118}, {200, 44}, 28);
    for (int i = 0; i < 3; ++i) {
        const std::string key = "piggy_tut_" + std::to_string(i + 1);
        // Key and index are captured by value, since the template runs long after this loop has
        // ended. ShowTutorialStep looks for a button in the overlay, so NextBtn must stay in it.
        ctl->tutorialPanels[static_cast<std::size_t>(i)] = [key, i](engine::GameObject* p) {
            auto* o = engine::GameObject::Create("PiggyIntro" + std::to_string(i + 1), p);
            engine::RectTransform::Stretch(o);
            engine::UiBuild::AddImage(o, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
            auto* box = engine::UiBuild::AddImage(o, "Box", "popup_frame", {0, -500}, {900, 400});
            DialogBuild::Label(box->gameObject(), "Text", DialogBuild::Loc(key), {0, 50}, {820, 200}, 40);
            engine::UiBuild::AddButton(box->gameObject(), "NextBtn", "btn_green", {0, -120}, {300, 110},
                                       DialogBuild::Loc("message_ok"));
            return o;
        };
    }
    return ctl;
}

}  // namespace jambry
