/*
 * Decides whether a season-pass reward may be claimed and hands it to the shared reward popup.
 * ClaimReward and ClaimChest check the claim and work out its contents, then both go through
 * Grant, which marks the claim as open, fills the popup and gives it two callbacks. The grant
 * callback moves the status from 1 to 2, and the closing one removes the mark, writes the
 * preferences and tells the caller. The open marks live in memory only, while the status and the
 * gold pass are stored.
 */
#include "rewards/pass/EventPassClaims.h"

#include "core/DataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/RewardPanelController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "rewards/LiveEventLinks.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassReward.h"
#include "rewards/pass/EventPassSchedule.h"

#include <algorithm>
#include <set>
#include <utility>

namespace jambry {
namespace {

// The key pairs the track with the tile, so the free and gold claims of one tier do not block each
// other.
std::set<std::pair<bool, int>>& Open() {
    static std::set<std::pair<bool, int>> open;
    return open;
}

const ItemEventPassDataDefault* Tier(int k) {
    auto* c = ItemEventPassDataController::instance.get();
    return c ? c->GetItemEventPassData(k) : nullptr;
}

// Opens the popup for g; its grant sets the status to 2 in the save that holds the reward. An
// empty grant (a reward that names no item) is claimed at once without a popup, so the tile does
// not stay claimable for nothing.
bool Grant(bool vip, int k, const EventPassReward::Grant& g, std::function<void()> done) {
    const auto key = std::make_pair(vip, k);
    std::function<void()> finish = [key, done = std::move(done)] {
        // Removed before done runs, so a tile refreshed from done no longer sees the claim as
        // pending.
        Open().erase(key);
        // After a popup that granted, the status is already 2 and this is skipped. An empty grant
        // has no popup, so its status is still 1 and is set and saved here.
        if (EventPassProgress::Status(key.first, key.second) != 2) {
            EventPassProgress::SetStatus(key.first, key.second, 2);
            if (auto* data = DataController::Instance.get()) data->SaveData();
        }
        engine::PlayerPrefs::Save();
        if (done) done();
    };
    if (g.Empty()) {
        engine::Log::Warning("Season pass: {} reward of tile {} grants nothing; marked claimed", vip ? "gold" : "free", k + 1);
        Open().insert(key);
        // Runs done before Grant returns, so a caller must be ready for its callback inside the
        // claim call.
        finish();
        return true;
    }
    RewardPanelController* panel = LiveEventLinks::RewardPanel();
    // Leaves before the claim is marked open; a mark set earlier would never be cleared and would
    // block the reward.
    if (!panel) return false;
    if (std::find(g.itemIds.begin(), g.itemIds.end(), RewardPanelController::MaxEnergyId) != g.itemIds.end())
    {
        // The old function is moved out first because the new one is stored in the same variable
        // and must not call itself. The flag is set before the inner call so that its Save writes
        // it too.
        auto granted = std::move(finish);
        finish = [granted] {
            engine::PlayerPrefs::SetInt(EventPassSchedule::MAX_ENERGY_FROM_PASS, 1);
            granted();
        };
    }
    Open().insert(key);
    panel->Init(g.gold, g.ruby, g.minutes, g.itemIds, g.itemAmounts, false, "", std::move(finish));
    // The first call finds 1, sets 2 and returns true; a repeated one finds 2 and returns false.
    panel->onGrant = [key] {
        if (EventPassProgress::Status(key.first, key.second) != 1) return false;
        EventPassProgress::SetStatus(key.first, key.second, 2);
        return true;
    };
    return true;
}

}  // namespace

bool EventPassClaims::Pending(bool vip, int k) { return Open().count({vip, k}) > 0; }

bool EventPassClaims::ClaimReward(bool vip, int k, std::function<void()> done) {
    // The range is tested first, so the lookups after it only see a valid index.
    if (k < 0 || k >= ItemEventPassDataController::TierCount || Pending(vip, k) || EventPassProgress::Status(vip, k) != 1)
        return false;
    if (vip && !GoldPassBought()) return false;
    const ItemEventPassDataDefault* tier = Tier(k);
    if (!tier) return false;
    const auto& items = vip ? tier->itemVip.items : tier->itemFree.items;
    if (items.empty()) return false;
    // The first gold tier passes its whole item list, each other reward just its first item. The
    // empty check above keeps front() valid.
    const EventPassReward::Grant g = vip && k == 0 ? EventPassReward::ForFirstTierGold(items) : EventPassReward::ForReward(items.front());
    platform::Services::analytics().LogEvent(vip ? "event_pass_reward_golden" : "event_pass_reward",
                                             {{"source", (vip ? "golden_" : "reward_") + std::to_string(k + 1)}});
    return Grant(vip, k, g, std::move(done));
}

bool EventPassClaims::ClaimChest(std::function<void()> done) {
    const int k = EventPassProgress::ChestIndex;
    if (!GoldPassBought() || Pending(true, k) || EventPassProgress::Status(true, k) != 1) return false;
    EventPassReward::Grant g;
    // The amount is settled once, before the popup opens, so what is shown and what is granted
    // come from the same number.
    g.ruby = EventPassReward::ChestRubies();
    return Grant(true, k, g, std::move(done));
}

bool EventPassClaims::GoldPassBought() { return engine::PlayerPrefs::GetInt(EventPassSchedule::EP_BUY_PACK, 0) == 1; }

bool EventPassClaims::GrantGoldPass() {
    // Saved with the purchase's receipt; the preferences are written now as well.
    if (auto* data = DataController::Instance.get()) data->SetMark(EventPassSchedule::EP_BUY_PACK, 1);
    else engine::PlayerPrefs::SetInt(EventPassSchedule::EP_BUY_PACK, 1);
    if (!engine::PlayerPrefs::Save()) {
        engine::Log::Error("Season pass: the gold pass could not be written");
        return false;
    }
    return true;
}

bool EventPassClaims::BuyGoldPass(std::function<void()> bought, std::function<void()> failed) {
    if (GoldPassBought()) return false;
    return LiveEventLinks::Purchase(
        GoldPassProduct,
        [bought = std::move(bought)] {
            // If the pass could not be written, bought does not run and the purchase code gets
            // false.
            if (!GrantGoldPass()) return false;
            if (bought) bought();
            return true;
        },
        std::move(failed));
}

// Clears only the marks and changes no status. A popup still open can close later, since erasing
// an absent key does nothing.
void EventPassClaims::Reset() { Open().clear(); }

}  // namespace jambry
