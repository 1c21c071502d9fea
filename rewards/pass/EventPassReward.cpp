/*
 * Translates the reward names of the pass table into what is paid out and what a tile shows. A
 * name is looked up in one table for its item id and sprite; coins, gems and unlimited energy
 * carry id 0 and go into their own fields of a Grant, while the rest passes through AddItem into
 * the item lists. Names that lead to no grantable item are logged and left out, so a faulty table
 * entry does not stop the other rewards.
 */
#include "rewards/pass/EventPassReward.h"

#include "core/DataController.h"
#include "core/RewardPanelController.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>
#include <map>

namespace jambry {
namespace {

struct NameInfo {
    int itemId;  // 0: a currency
    const char* sprite;
};

// Keys must match typeReward character for character, odd spellings included. The map is built on
// first use and shared from then on.
const std::map<std::string, NameInfo>& Table() {
    static const std::map<std::string, NameInfo> table = {
        {"2 Chance", {100300, "item_second_chance"}},
        {"Add Customer", {100100, "item_add_customers"}},
        {"Add Time", {100200, "item_add_seconds"}},
        {"Anti Over", {100000, "booster_anti_overcook"}},
        {"Auto Serve", {130000, "booster_auto_serve"}},
        {"Caramen", {101000, "booster_pudding"}},
        {"Gem", {0, "ruby"}},
        {"Coin", {0, "coin"}},
        {"Customer New", {RewardPanelController::CustomerSkinId, "pass_customer_skin"}},
        {"Double Coin", {110000, "booster_double_coin"}},
        {"Energy", {RewardPanelController::MaxEnergyId, "icon_energy"}},
        {"Limitless Energy", {0, "icon_energy_unlimited"}},
        {"Instant", {120000, "booster_instant_cook"}},
        {"Avatar 2", {100300, "item_second_chance"}},
    };
    return table;
}

// An id the player record can hold: a configured booster, or the maximum-energy and customer-skin
// pseudo items the reward popup grants itself.
bool IsGrantable(int id) {
    // These two are accepted before the player data is consulted, as they are not looked up there.
    // Other ids are refused while no DataController exists.
    if (id == RewardPanelController::MaxEnergyId || id == RewardPanelController::CustomerSkinId) return true;
    auto* dc = DataController::Instance.get();
    return dc && dc->GetItemDataById(id) != nullptr;
}

void AddItem(EventPassReward::Grant& g, const Item& reward, int quantity) {
    const auto id = EventPassReward::ItemId(reward.typeReward);
    if (!id || !IsGrantable(*id)) {
        engine::Log::Warning("Season pass: reward \"{}\" names no item; skipped", reward.typeReward);
        return;
    }
    // The two lists are parallel: entry i of one belongs to entry i of the other, so they must
    // grow together, and a skipped reward adds to neither.
    g.itemIds.push_back(*id);
    g.itemAmounts.push_back(quantity);
}

}  // namespace

const std::vector<std::string>& EventPassReward::Names() {
    static const std::vector<std::string> names = {"2 Chance",   "Add Customer", "Add Time",     "Anti Over",
                                                   "Auto Serve", "Avatar",       "Caramen",      "Gem",
                                                   "Coin",       "Customer New", "Double Coin",  "Energy",
                                                   "Limitless Energy", "Instant", "Avatar 2"};
    return names;
}

std::optional<int> EventPassReward::ItemId(const std::string& name) {
    const auto it = Table().find(name);
    // An unknown name and a currency give the same empty result, so callers have to handle
    // currencies before asking for an id.
    if (it == Table().end() || it->second.itemId == 0) return std::nullopt;
    return it->second.itemId;
}

std::string EventPassReward::Sprite(const std::string& name) {
    const auto it = Table().find(name);
    // An unknown name gives an empty sprite name instead of an error.
    return it == Table().end() ? std::string() : it->second.sprite;
}

std::string EventPassReward::TileText(const Item& reward) {
    // Unlimited energy is measured in minutes: a number of 30 reads 30m, where 30 coins read x30.
    if (reward.typeReward == "Limitless Energy") return std::to_string(reward.number) + "m";
    return "x" + std::to_string(reward.number);
}

EventPassReward::Grant EventPassReward::ForReward(const Item& reward) {
    Grant g;
    // A negative number in the table pays nothing instead of taking something away.
    const int n = std::max(reward.number, 0);
    if (reward.typeReward == "Coin") g.gold = n;
    else if (reward.typeReward == "Gem") g.ruby = n;
    else if (reward.typeReward == "Limitless Energy") g.minutes = n;
    else AddItem(g, reward, 1);
    return g;
}

// The first entry decides. If it is a currency, it alone is paid; otherwise up to three entries
// are granted as items with their own amounts, so Instant 2 and Add Time 1 give the amounts 2 and
// 1. An empty list gives an empty grant.
EventPassReward::Grant EventPassReward::ForFirstTierGold(const std::vector<Item>& rewards) {
    if (rewards.empty()) return {};
    const std::string& first = rewards.front().typeReward;
    if (first == "Coin" || first == "Gem" || first == "Limitless Energy") return ForReward(rewards.front());
    Grant g;
    for (size_t i = 0; i < rewards.size() && i < 3; ++i) AddItem(g, rewards[i], std::max(rewards[i].number, 0));
    return g;
}

int EventPassReward::ChestRubies() {
    // The first roll picks the band and a second one the amount: up to 7 draws with the bounds 50
    // and 201, 8 with 201 and 301, anything higher with 301 and 401. The bands adjoin, so a
    // changed bound has to be changed in its neighbour too.
    const int r = engine::Random::Range(0, 10);
    if (r <= 7) return engine::Random::Range(50, 201);
    if (r == 8) return engine::Random::Range(201, 301);
    return engine::Random::Range(301, 401);
}

}  // namespace jambry
