/*
 * Runs the season-pass popup and the gold pass offer on top of it. Start builds the tiles, and
 * Progress turns the points into reached tiers, a strip position and a bar, which
 * ProgressAnimation then plays from the level saved at the last close. Closing by the player or by
 * the end of the run goes through Close, which saves the level for next time. Claims and a gold
 * pass purchase come back as callbacks that set the tiles up again and notify the hub through
 * onClosed. In both panels open_ keeps the back-navigation stack balanced.
 */
#include "rewards/pass/EventPassPanelController.h"

#include "core/AudioController.h"
#include "core/ItemEventPassDataController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "rewards/LiveEventLinks.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassSchedule.h"

#include <algorithm>
#include <cmath>

namespace jambry {
namespace {

using engine::PlayerPrefs;

void PlayState(engine::GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* a = obj->GetComponent<engine::Animator>()) a->Play(state);
}

std::string FillText(int now, int max) { return std::to_string(now) + "/" + std::to_string(max); }

constexpr float BarRate = 0.35f;  // of a bar per second

}  // namespace

void EventPassPanelController::Start() {
    if (static_cast<float>(EventPassSchedule::NowLocal()) >= EventPassSchedule::EndTime())
        PlayerPrefs::SetFloat(EventPassSchedule::EP_HASH, EventPassSchedule::EndTime() + EventPassSchedule::GraceSeconds);
    auto* table = ItemEventPassDataController::instance.get();
    thresholds_ = table ? EventPassProgress::Thresholds(table->itemEventPassDataDefaults) : std::vector<int>{};
    const int n = static_cast<int>(thresholds_.size());
    engine::Ref<EventPassPanelController> self(this);
    // The loop includes n itself: with 30 tiers it makes tiles 0 to 29 and tile 30, the final
    // chest. Without a template or a content transform no tile is made.
    for (int k = 0; k <= n && tfContent && pfEventPassItem; ++k) {
        engine::GameObject* obj = engine::Instantiate(pfEventPassItem, tfContent->gameObject());
        auto* tile = obj ? obj->GetComponent<ItemEventPassController>() : nullptr;
        if (!tile) continue;
        tile->onClaimed = [self] {
            if (auto* p = self.get()) p->RefreshTiles();
        };
        tile->onOpenGoldPass = [self] {
            if (auto* p = self.get()) p->OpenPackPanel();
        };
        // A tile knows nothing of its neighbours, so the panel lends it this way to close the tips
        // of the whole strip.
        tile->hideAllTips = [self] {
            if (auto* p = self.get())
                for (auto& t : p->EventPassItems)
                    if (auto* it = t.get()) it->HideToolTip();
        };
        EventPassItems.emplace_back(tile);
        tile->SetupData(k);
    }
    packTimeStamp = EventPassSchedule::EndTime();
    ShowWithAppear();
    if (auto* ui = UIController::Instance()) ui->SetUIEventPassPanel(this);
    // Update and Close do nothing while this is false, so the end time and the stack entry are in
    // place before either can act.
    open_ = true;
    // Needs the tiles to exist, because it sets up again those whose status it has just raised.
    Progress();
    if (EventPassClaims::GoldPassBought()) {
        if (auto* b = btnOpenGoldPassPanel.get()) b->gameObject()->SetActive(false);
        if (auto* t = txtOpenedGoldPassPanel.get()) t->gameObject()->SetActive(true);
    }
    // Only step 1 shows the tutorial; finishing the second page stores 2, so it does not come back
    // on later openings.
    if (auto* t = firstplayTutTemplate0.get()) t->SetActive(PlayerPrefs::GetInt(EventPassSchedule::EP_FIRST_TUTORIAL, 0) == 1);
    SetAnimationTolbin();
}

void EventPassPanelController::Progress() {
    const int n = static_cast<int>(thresholds_.size());
    // An empty table ends here, before the code below uses n - 1 as an index and before At reports
    // an empty list as fully reached.
    if (n == 0) {
        SetBar(0, "0/0");
        return;
    }
    const int p = EventPassSchedule::Points();
    const auto fill = EventPassProgress::At(p, thresholds_);
    // This writes the claim statuses. The tiles were drawn from the old ones in Start, so the
    // changed ones are drawn again.
    const auto changed = EventPassProgress::MarkReached(p, thresholds_);
    for (int k : changed)
        if (k < static_cast<int>(EventPassItems.size()))
            if (auto* t = EventPassItems[static_cast<size_t>(k)].get()) t->SetupData(k);
    fillNow = fill.now;
    fillMax = fill.max;
    demLevelReward = fill.all ? n : fill.tier;
    // The label counts from 1 and stops at the last tier: with 30 tiers all reached,
    // demLevelReward is 30 and the text is min(30, 29) + 1 = 30.
    if (auto* t = txtLevelReward.get()) t->text = std::to_string(std::min(demLevelReward, n - 1) + 1);
    if (fill.all) {
        // The stored flag lets the unlock animation of the last tier start once, not on each
        // opening with a full pass.
        if (PlayerPrefs::GetInt(std::string(EventPassSchedule::EP_PASS_RW) + std::to_string(n - 1), 0) == 0) {
            PlayerPrefs::SetInt(std::string(EventPassSchedule::EP_PASS_RW) + std::to_string(n - 1), 1);
            ShowLock(n - 1, true);
            if (auto* lock = EventPassItems.size() >= static_cast<size_t>(n) ? EventPassItems[static_cast<size_t>(n - 1)].get() : nullptr)
                PlayState(lock->goLockReward.get(), "UnlockRw");
        }
        PlaceStrip(EventPassProgress::StripEnd);
        SetBar(1, "MAX");
        ShowLock(n - 1, false);
        ShowLock(n, false);
        platform::Services::analytics().LogEvent("event_pass", {{"action", "complete"}});
        PlayerPrefs::SetInt(EventPassSchedule::DONE_ALL, 1);
        // Leaves before the animation, which reads the current tier's fill and would have no tier
        // n to show.
        return;
    }
    PlaceStrip(EventPassProgress::StripX(fill.tier));
    if (p < thresholds_.front()) ShowLock(0, true);
    // The saved level may lie above the current tier when the points are lower than at the last
    // close. A saved 7 with tier 2 becomes 2, and no full bar is played.
    const int from = std::clamp(PlayerPrefs::GetInt(LEVEL_REWARD, 0), 0, fill.tier);
    StartRoutine(ProgressAnimation(fill.tier, from));
}

// Plays the way from tier from to tier c. From 2 to 4 it fills the bars of tiers 2 and 3 while the
// label goes 3, 4, 5, then fills tier 4 up to its share. c must be a valid tier index, which
// Progress ensures by returning early when all are reached. The strip stays at the starting tile
// and moves to tile c at the end.
engine::Routine EventPassPanelController::ProgressAnimation(int c, int from) {
    lvlOld = from;
    // Each tier reached since the last opening fills its bar once, then the current tier's bar.
    while (lvlOld < c) {
        const int k = lvlOld;
        // Thresholds are running totals, so a tier's span is the difference to the one before:
        // with 10 and 25, tier 0 spans 10 points and tier 1 spans 15.
        const int span = thresholds_[static_cast<size_t>(k)] - (k == 0 ? 0 : thresholds_[static_cast<size_t>(k - 1)]);
        if (k == from) {
            PlaceStrip(EventPassProgress::StripX(k));
            ShowLock(k, true);
            // Marks the partial bar of the new tier as not yet played. If the panel closes before
            // that bar starts, the next opening still animates it, although the level is already
            // saved.
            PlayerPrefs::SetInt(REWARD_FIRSTLY, 0);
        }
        if (auto* t = txtLevelReward.get()) t->text = std::to_string(k + 1);
        float f = 0;
        while (f < 1.0f) {
            SetBar(f, FillText(static_cast<int>(std::trunc(f * static_cast<float>(span))), span));
            co_await engine::NextFrame();
            // At 0.35 of a bar per second a full bar takes about 2.9 seconds, whatever its number
            // of points.
            f += BarRate * engine::Time::deltaTime();
        }
        SetBar(1, FillText(span, span));
        ShowLock(k, false);
        lvlOld = k + 1;
        if (auto* t = txtLevelReward.get()) t->text = std::to_string(k + 2);
        co_await engine::WaitForSeconds(0.3f);
    }
    const float target = fillMax > 0 ? static_cast<float>(fillNow) / static_cast<float>(fillMax) : 0.0f;
    if (PlayerPrefs::GetInt(REWARD_FIRSTLY, 0) == 0 || from < c) {
        PlayerPrefs::SetInt(REWARD_FIRSTLY, 1);
        float f = 0;
        while (f < target) {
            // The number runs in step with the bar: with 6 of 15 points the target is 0.4, and at
            // a fill of 0.2 the text reads about 3/15. The floor on target keeps the division
            // defined.
            SetBar(f, FillText(static_cast<int>(std::trunc(f / std::max(target, 1e-6f) * static_cast<float>(fillNow))), fillMax));
            co_await engine::NextFrame();
            f += BarRate * engine::Time::deltaTime();
        }
    }
    // Sets the exact values, since the last step of the loop stops short of the target or the loop
    // was skipped.
    SetBar(target, FillText(fillNow, fillMax));
    if (auto* t = txtLevelReward.get()) t->text = std::to_string(c + 1);
    PlaceStrip(EventPassProgress::StripX(c));
    ShowLock(c, true);
}

void EventPassPanelController::SetBar(float fill, const std::string& text) {
    if (auto* i = prgImg.get()) i->SetFillAmount(fill);
    if (auto* t = txtFill.get()) t->text = text;
}

void EventPassPanelController::PlaceStrip(float x) {
    if (auto* c = tfContent.get()) c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

void EventPassPanelController::ShowLock(int k, bool on) {
    // Lets callers pass the tile after the last tier or a tile that was never made without
    // checking first.
    if (k < 0 || k >= static_cast<int>(EventPassItems.size())) return;
    // The chest has no lock to show, so from ChestIndex on the object is switched off even when on
    // is true.
    if (auto* t = EventPassItems[static_cast<size_t>(k)].get())
        if (auto* l = t->goLockReward.get()) l->SetActive(on && k < EventPassProgress::ChestIndex);
}

void EventPassPanelController::Update() {
    if (!open_) return;
    const float r = packTimeStamp - static_cast<float>(EventPassSchedule::NowLocal());
    // Close clears open_, so this branch runs once even though Update goes on until the delayed
    // destruction.
    if (r <= 0.0f) {
        engine::Log::Info("Season pass: the run ended with the panel open");
        Close(0.3f);
        return;
    }
    if (engine::Time::unscaledTime() - timeStamp > 1.0 || timeStamp == 0) {
        timeStamp = engine::Time::unscaledTime();
        if (auto* t = countDownText.get()) t->text = EventPassSchedule::PanelCountdown(EventPassSchedule::Remaining(packTimeStamp));
    }
}

void EventPassPanelController::Close(float destroyDelay) {
    if (!open_) return;
    // Cleared before anything else, so a second close, say a tap just after the run ended, cannot
    // pop another panel's entry from the stack.
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    // Saves the reached level even if its animation was cut short. It is capped at the last tier
    // index: with 30 tiers all reached, 30 is stored as 29, and an empty table stores 0.
    PlayerPrefs::SetInt(LEVEL_REWARD, std::min(demLevelReward, std::max(static_cast<int>(thresholds_.size()) - 1, 0)));
    HideSteps steps;
    steps.delay = destroyDelay;
    steps.destroy = true;
    HideAfterDisappear(steps);
    if (onClosed) onClosed();
}

void EventPassPanelController::OnHide() { Close(0.2f); }

void EventPassPanelController::OpenPackPanel() {
    if (!goldPassPackTemplates || EventPassClaims::GoldPassBought()) return;
    engine::GameObject* obj = engine::Instantiate(goldPassPackTemplates, gameObject());
    auto* gold = obj ? obj->GetComponent<GoldPassPanelController>() : nullptr;
    if (!gold) return;
    // The offer gets both a direct reference and a callback to the same handler; its OnBought uses
    // the callback only when the reference is empty, so the handler runs once.
    gold->passPanel = engine::Ref<EventPassPanelController>(this);
    engine::Ref<EventPassPanelController> self(this);
    gold->onBought = [self] {
        if (auto* p = self.get()) p->OnGoldPassBought();
    };
    gold->OnShow();
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
}

void EventPassPanelController::OnGoldPassBought() {
    for (auto& t : EventPassItems)
        if (auto* tile = t.get())
            for (size_t i = 0; i < tile->goLockedVip.size() && i < 2; ++i)
                if (auto* a = tile->goLockedVip[i].get()) a->Play("Unlock");
    if (auto* b = btnOpenGoldPassPanel.get()) b->gameObject()->SetActive(false);
    if (auto* t = txtOpenedGoldPassPanel.get()) t->gameObject()->SetActive(true);
    if (onClosed) onClosed();  // the red dot
    // The tiles are set up again two seconds later, which leaves the unlock animations started
    // above time to be seen. The panel may be closed by then, hence the check on the Ref.
    engine::Ref<EventPassPanelController> self(this);
    engine::Tweens::DelayedCall(
        2.0f,
        [self] {
            if (auto* p = self.get()) p->RefreshTiles();
        },
        true);
}

void EventPassPanelController::RefreshTiles() {
    for (size_t k = 0; k < EventPassItems.size(); ++k)
        if (auto* t = EventPassItems[k].get()) t->SetupData(static_cast<int>(k));
    // A claim changes what is left to collect, so the hub has to recompute its red dot although
    // the panel stays open.
    if (onClosed) onClosed();
}

void EventPassPanelController::BTN_Click_OpenInfoLayer() {
    if (auto* i = infoLayer.get()) i->SetActive(true);
}

void EventPassPanelController::BTN_Click_CloseInfoLayer() {
    if (auto* i = infoLayer.get()) i->SetActive(false);
}

void EventPassPanelController::BTN_Click_GO() {
    OnHide();
    LiveEventLinks::OpenMaxResInZone();
}

void EventPassPanelController::BTN_Click_FirstTut0_DONE() {
    // The stored step is not advanced here. A player who leaves before finishing the second page
    // starts again at the first one.
    if (auto* t = firstplayTutTemplate0.get()) t->SetActive(false);
    if (auto* t = firstplayTutTemplate1.get()) t->SetActive(true);
}

void EventPassPanelController::BTN_Click_FirstTut1_DONE() {
    PlayerPrefs::SetInt(EventPassSchedule::EP_FIRST_TUTORIAL, 2);
    if (auto* t = firstplayTutTemplate1.get()) t->SetActive(false);
}

void EventPassPanelController::PlayAnimation(const std::string& anim, bool isLoop) {
    if (auto* s = skeTolbin.get()) s->state().SetAnimation(0, anim, isLoop);
}

void EventPassPanelController::SetAnimationTolbin() {
    if (skeTolbin) StartRoutine(MascotCycle());
}

// Never ends by itself. One round lasts 4 × 5 + 2.67 = 22.67 seconds of real time, so a changed
// time scale does not alter its pace; the last animation is the one that does not loop.
engine::Routine EventPassPanelController::MascotCycle() {
    for (;;) {
        PlayAnimation("idle 1", true);
        co_await engine::WaitForSecondsRealtime(5);
        PlayAnimation("idle 2", true);
        co_await engine::WaitForSecondsRealtime(5);
        PlayAnimation("idle 3", true);
        co_await engine::WaitForSecondsRealtime(5);
        PlayAnimation("lifted ball", true);
        co_await engine::WaitForSecondsRealtime(5);
        PlayAnimation("Cup drop", false);
        co_await engine::WaitForSecondsRealtime(2.67f);
    }
}

// ---------------------------------------------------------------- gold pass

void GoldPassPanelController::OnShow() {
    // A repeated call must not push a second entry on the stack, because OnHide pops just one.
    if (open_) return;
    open_ = true;
    ShowWithAppear();
    if (auto* ui = UIController::Instance()) ui->SetUIGoldPassPanel(this);
}

void GoldPassPanelController::OnClickBuy() {
    // Disabled before the purchase starts so that a second tap cannot start another. It is enabled
    // again by the second callback or when nothing was started; after a success it stays off, as
    // the offer closes.
    if (auto* b = buyBtn.get()) b->interactable = false;
    engine::Ref<GoldPassPanelController> self(this);
    const bool started = EventPassClaims::BuyGoldPass(
        [self] {
            if (auto* g = self.get()) g->OnBought();
        },
        [self] {
            if (auto* g = self.get())
                if (auto* b = g->buyBtn.get()) b->interactable = true;
        });
    if (!started)
        if (auto* b = buyBtn.get()) b->interactable = true;
}

void GoldPassPanelController::OnBought() {
    // The pass panel is told before the offer hides, so its locks are already opening underneath.
    if (auto* p = passPanel.get()) p->OnGoldPassBought();
    if (onBought && !passPanel) onBought();
    OnHide();
}

void GoldPassPanelController::OnHide() {
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideSteps steps;
    steps.destroy = true;
    HideAfterDisappear(steps);
}

}  // namespace jambry
