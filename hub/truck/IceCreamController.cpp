/*
 * Runs the ice-cream truck in the hub: a real-time timer that makes a batch claimable, the claim
 * that adds it to the stock, and ruby upgrades that raise the truck's level. Level, duration and
 * time stamp live in DataController, so the widgets are redrawn from there after each change.
 * InitIceCreamTruck takes off the time that passed since the stored stamp, then starts a
 * once-a-second loop whose Tick picks the button to show. A claim restarts the timer. Two
 * tutorials chain the steps: opening the panel leads to a first claim, and that claim leads to the
 * upgrade panel.
 */
#include "hub/truck/IceCreamController.h"

#include "core/DataController.h"
#include "core/ToolHelper.h"
#include "core/TextParse.h"
#include "core/UIController.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "hub/HubProviders.h"
#include "hub/truck/IceCreamPanelController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace jambry {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
int Stock() { return Data() ? Data()->GetItemQuantity(IceCreamController::ItemId) : 0; }
// The clamp keeps the level usable as an index: 0 to 4 for the batch sizes, and below 4 for the
// upgrade prices.
int Level() { return Data() ? std::clamp(Data()->IceCreamTimeLevel(), 0, 4) : 0; }
bool Recorded(int id) {
    auto* dc = Data();
    // Without data this answers true, so callers skip the tutorial instead of showing one that
    // can't be recorded.
    if (!dc) return true;
    const auto& tuts = dc->GetTutorialData();
    return std::find(tuts.begin(), tuts.end(), id) != tuts.end();
}
void Play(const engine::Ref<engine::SkeletonAnimation>& s, const char* anim, bool loop) {
    if (auto* sk = s.get()) sk->state().SetAnimation(0, anim, loop);
}
void Skin(const engine::Ref<engine::SkeletonAnimation>& s, int level) {
    // Skins are named from 1 while levels count from 0: level 0 wears "1", level 4 wears "5".
    if (auto* sk = s.get()) sk->SetSkin(std::to_string(std::clamp(level, 0, 4) + 1));
}
}  // namespace

// Returns the batch for the level, cut to the room left under StockCap. With a batch of 3 and room
// for 2 it gives 2; at or above the cap it gives 0. The claim button's text and the claim itself
// both use it, so they agree.
int IceCreamController::ClaimAmount(int level, int stock) {
    const int batch = ICESCREAM_MILESTONE[std::clamp(level, 0, 4)];
    if (stock >= StockCap) return 0;
    return stock + batch > StockCap ? StockCap - stock : batch;
}

void IceCreamController::Start() { StartRoutine(DelayedStart()); }

// The map under the truck is laid out by then.
engine::Routine IceCreamController::DelayedStart() {
    co_await engine::WaitForSeconds(0.25f);
    InitIceCreamTruck();
}

// Whole seconds since the stored stamp, rounded down: 59.9 gives 59. A stamp in the future gives
// 0, so a clock set back never adds waiting time.
int IceCreamController::CalculateTimePassUnlimitedIceCream() {
    auto* dc = Data();
    if (!dc) return 0;
    const double passed = DataController::NowUtc() - dc->IceCreamTimeStamp();
    // Far-off clocks (or stamps) pass more seconds than an int holds: capped, never overflowed.
    constexpr double kMax = std::numeric_limits<int>::max();
    return passed > 0 ? static_cast<int>(std::min(std::floor(passed), kMax)) : 0;
}

// Sets one of three states: hidden, visible but locked with the talk bubble, or unlocked with the
// button and no bubble. Only the unlocked state goes on to the timer. The two flags let it be
// called again without starting its loops twice.
void IceCreamController::InitIceCreamTruck() {
    auto* dc = Data();
    if (!dc) return;
    ResetClaimNumber();
    // The unlock point is written as chapter_level: chapter 2 with level "5" reads "2_5", and a
    // missing level reads "2_?".
    if (auto* t = txtTalk.get())
        t->text = TextParse::FormatIndexed(
            engine::Localization::Get("ice_cream_unlock_at"),
            {std::to_string(dc->GetUnlockChapter(ItemId)) + "_" + dc->GetItemUnlockLevel(ItemId).value_or("?")});
    const bool appear = dc->IsItemAppear(ItemId);
    Show(talk, appear);
    if (auto* car = iceCreamCar.get()) car->gameObject()->SetActive(appear);
    const bool unlocked = dc->IsItemUnlocked(ItemId);
    Show(iceCreamButton, unlocked);
    if (!unlocked) return;
    Show(talk, false);
    // Takes the time away off the wait: 600 seconds stored and 250 passed leave 350, and a longer
    // absence leaves 0. The subtraction is done in long long so that extreme values can't overflow
    // an int.
    const long long left = static_cast<long long>(dc->IceCreamDuration()) - CalculateTimePassUnlimitedIceCream();
    dc->SetIceCreamDuration(static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max())));
    // The countdown steps the stamp; it stands still while the timer is at 0.
    dc->SetIceCreamTimeStamp(DataController::NowUtc());
    Tick();
    // One countdown only: Tick takes off at least a second per call, so a second loop would make
    // the timer run fast.
    if (!running_) {
        running_ = true;
        StartRoutine(Countdown());
    }
    SetTextIceCream();
    SetProgressMileStone();
    ShowTruckLevel(Level());
    if (!idling_) {
        idling_ = true;
        Play(iceCreamHuman, "idle", true);
        StartRoutine(VendorIdle());
    }
}

// Alternates 4 to 7 seconds of plain idle with 4 to 7 seconds of one of two variants, for as long
// as the routine runs.
engine::Routine IceCreamController::VendorIdle() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(engine::Random::Range(4.0f, 7.0f));
        Play(iceCreamHuman, engine::Random::Range(0, 2) == 0 ? "idle3" : "idle2", true);
        co_await engine::WaitForSecondsRealtime(engine::Random::Range(4.0f, 7.0f));
        Play(iceCreamHuman, "idle", true);
    }
}

engine::Routine IceCreamController::Countdown() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        Tick();
    }
}

// Advances the timer and picks the button: waiting while time is left, then claim if there is room
// in the stock, or full if there is none. The notification goes with the claim button.
void IceCreamController::Tick() {
    auto* dc = Data();
    if (!dc) return;
    const int left = dc->IceCreamDuration();
    if (left > 0) {
        // Whole seconds of real time since the last step (a late frame loses none).
        const int step = std::max(1, CalculateTimePassUnlimitedIceCream());
        dc->SetIceCreamDuration(left - step);
        // The stamp moves by the step, not to the present, so fractions carry over. With ticks at
        // 1.6 and 3.2 seconds after the stamp, the first takes 1 and the second takes 2.
        dc->SetIceCreamTimeStamp(dc->IceCreamTimeStamp() + step);
        if (auto* t = txtTimeDisPlay.get()) t->text = ToolHelper::GetTextTime(dc->IceCreamDuration());
        Show(BtnClaimOff, true);
        Show(BtnClaimOn, false);
        Show(BtnFull, false);
        Show(notification, false);
        return;
    }
    dc->SetIceCreamDuration(0);
    Show(BtnClaimOff, false);
    if (auto* t = txtTimeDisPlay.get()) t->text = ToolHelper::GetTextTime(0);
    if (Stock() < StockCap) {
        Show(BtnFull, false);
        // The amount is worked out as the button goes from hidden to shown, not again on each tick
        // while it stays up.
        if (BtnClaimOn && !BtnClaimOn->activeSelf()) ResetClaimNumber();
        Show(BtnClaimOn, true);
        Show(notification, true);
    } else {
        Show(BtnFull, true);
        Show(BtnClaimOn, false);
        Show(notification, false);
    }
}

void IceCreamController::ResetClaimNumber() {
    if (auto* t = txtClaim.get()) t->text = std::to_string(ClaimAmount(Level(), Stock()));
}

void IceCreamController::SetTextIceCream() {
    const std::string text = std::to_string(Stock()) + "/15";
    if (auto* t = txtIceCream1.get()) t->text = text;
    if (auto* t = txtIceCream2.get()) t->text = text;
}

void IceCreamController::SetProgressMileStone() {
    const int level = Level();
    // Each level fills a quarter of the bar: level 2 shows half, level 4 a full one.
    if (auto* bar = imgProgressBar.get()) bar->SetFillAmount(static_cast<float>(level) * 0.25f);
    Show(Panel1Upgrade, level < 4);
    Show(Panel1Max, level >= 4);
    // The top level has no next price, so the table is read only below 4.
    if (level < 4)
        if (auto* t = txtUpgradeCost.get()) t->text = std::to_string(ICESCREAM_UPGRADECOST_MILESTONE[level]);
    if (auto* t = txtLevel.get()) t->text = std::to_string(level + 1);
}

void IceCreamController::ShowTruckLevel(int level) {
    Skin(iceCreamCar, level);
    // Idle starts only if nothing is playing, so a change of skin doesn't restart a running
    // animation.
    if (auto* car = iceCreamCar.get(); car && !car->CurrentAnimationName().size()) Play(iceCreamCar, "idle", true);
}

// Adds the batch, restarts the wait and redraws. It doesn't check the timer itself: the claim
// button is shown only at 0, and the claim tutorial calls in here directly.
void IceCreamController::OnBtnClaimClick() {
    auto* dc = Data();
    if (!dc) return;
    const int amount = ClaimAmount(Level(), Stock());
    if (amount > 0) dc->AddItem(ItemId, amount);
    LevelReports::LogResourceEarn(LevelReports::ItemName(ItemId), "ice_cream_panel", amount);
    dc->SetIceCreamDuration(ICESCREAM_REPLENISH_TIME);
    // The stamp stood still while the timer was at 0, so it must be renewed with the duration;
    // otherwise the next Tick would take the idle time off the new wait.
    dc->SetIceCreamTimeStamp(DataController::NowUtc());
    dc->SaveData();
    if (auto* t = txtTimeDisPlay.get()) t->text = ToolHelper::GetTextTime(ICESCREAM_REPLENISH_TIME);
    Show(BtnClaimOff, true);
    Show(BtnClaimOn, false);
    Show(notification, false);
    SetTextIceCream();
    ResetClaimNumber();
    // The upgrade tutorial follows the first claim.
    if (engine::PlayerPrefs::GetInt("has_display_icecream_upgrade_tut", 0) == 1 && !Recorded(UpgradeTutorial))
        dc->GetTutorialData().push_back(UpgradeTutorial);
    if (!Recorded(UpgradeTutorial)) {
        // Recorded before the copy is made, so a later claim doesn't spawn a second one while this
        // one is still up.
        dc->GetTutorialData().push_back(UpgradeTutorial);
        engine::Ref<IceCreamController> self(this);
        SpawnTutorial(iceCreamUpgradeTemplate, "tut_icecream_upgrade", [self] {
            if (auto* t = self.get()) t->OnSHowPanel1();
        });
    }
}

// Makes a copy of the template whose button logs the event, removes the copy and then runs the
// action. Without a template or a button it only warns, and the action doesn't run.
void IceCreamController::SpawnTutorial(const engine::Template& t, const char* event, std::function<void()> action) {
    if (!t) {
        engine::Log::Warning("Ice-cream truck: no tutorial template for {}", event);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(t, tutorialParent ? tutorialParent.get() : gameObject());
    auto* button = copy ? copy->GetComponentInChildren<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Warning("Ice-cream truck: the {} tutorial has no button", event);
        // With no button, nothing here could ever dismiss the copy, so it goes at once.
        if (copy) engine::Destroy(copy);
        return;
    }
    engine::Ref<engine::GameObject> ref(copy);
    std::string name = event;
    // Shared, so that every copy of the listener sees the same flag.
    auto done = std::make_shared<bool>(false);
    button->onClick.AddListener([ref, name, action, done] {
        if (*done || !ref) return;  // a second tap before the copy went: the first one did it
        *done = true;
        platform::Services::analytics().LogEvent(name);
        engine::Destroy(ref.get());
        if (action) action();
    });
}

// Buys the next level at the price listed for the current one. With too few rubies the shop opens
// and nothing changes; having exactly the price is enough.
void IceCreamController::OnBtnUpgradeClick() {
    auto* dc = Data();
    const int level = Level();
    if (!dc || level >= 4) return;
    const int price = ICESCREAM_UPGRADECOST_MILESTONE[level];
    if (dc->Ruby() < price) {
        HubProviders::OpenShop(3);
        return;
    }
    dc->SetRuby(dc->Ruby() - price);
    LevelReports::LogResourceSpend("ruby", "ice_cream_panel", price);
    if (auto& spend = LevelSeams::Get().logEventSpend) spend(price, "ruby", "upgrade_icecream");
    dc->SetIceCreamTimeLevel(level + 1);
    // The new level is stored before the effect starts, so the purchase doesn't depend on the
    // animation finishing.
    dc->SaveData();
    SetTextIceCream();
    SetProgressMileStone();
    ResetClaimNumber();
    StartRoutine(UpgradeEffect(level + 1));
}

// Plays for about four seconds over the hub. The truck itself keeps its old skin until the effect
// is hidden at the end.
engine::Routine IceCreamController::UpgradeEffect(int level) {
    Show(EffectUpgradeIceCream, true);
    Skin(EffectCar, level);
    Play(EffectCar, "idle-claim", true);
    Play(EffectHuman, "idle", true);
    // Sprites start at level 1, the first level that can be bought, so level 1 uses entry 0. A
    // level beyond the list leaves the picture as it was.
    if (auto* img = imgEffectLevel.get(); img && level >= 1 && level <= static_cast<int>(sprEffectLevel.size()))
        img->sprite = sprEffectLevel[static_cast<size_t>(level - 1)];
    co_await engine::WaitForSeconds(2.0f);
    Play(EffectCar, "click_claim", false);
    Play(EffectHuman, "idle3", true);
    if (auto* dc = Data()) dc->SaveData();
    co_await engine::WaitForSeconds(2.0f);
    Show(EffectUpgradeIceCream, false);
    ShowTruckLevel(level);
}

// A tap on a locked truck shows how to unlock it, or logs that text when no message handler is
// set; an unlocked one opens the claim panel.
void IceCreamController::OnBtnIceCreamCarClick() {
    auto* dc = Data();
    if (!dc) return;
    if (!dc->IsItemUnlocked(ItemId)) {
        const std::string text = dc->GetItemUnlockMessage(ItemId).value_or("");
        if (showMessage)
            showMessage(text);
        else
            engine::Log::Info("Ice-cream truck: {}", text);
        return;
    }
    OnSHowPanel0();
}

void IceCreamController::OnSHowPanel0() {
    auto* p = Panel0.get();
    if (!p) return;
    if (auto* ui = UIController::Instance()) ui->SetUICream0(p);
    p->OnShow();
    SetTextIceCream();
    ResetClaimNumber();
    StartRoutine(ClaimTutorialAfterOpening());
}

engine::Routine IceCreamController::ClaimTutorialAfterOpening() {
    co_await engine::WaitForSeconds(0.25f);
    auto* dc = Data();
    // Checked after the wait, not before: if the panel is opened twice within a quarter second,
    // the first routine records the tutorial and the second stops here.
    if (!dc || Recorded(ClaimTutorial)) co_return;
    dc->GetTutorialData().push_back(ClaimTutorial);
    // The tutorial's claim does not wait for the timer.
    engine::Ref<IceCreamController> self(this);
    SpawnTutorial(iceCreamClaimTemplate, "tut_icecream_claim", [self] {
        if (auto* t = self.get()) t->OnBtnClaimClick();
    });
}

void IceCreamController::OnHidePanel0() {
    if (auto* p = Panel0.get()) p->OnHide();
}

void IceCreamController::OnSHowPanel1() {
    auto* p = Panel1.get();
    if (!p) return;
    if (auto* ui = UIController::Instance()) ui->SetUICream1(p);
    p->OnShow();
    SetProgressMileStone();
}

void IceCreamController::OnHidePanel1() {
    if (auto* p = Panel1.get()) p->OnHide();
}

}  // namespace jambry
