#pragma once
// What a season-pass reward grants and how its tile shows it: the reward names of the tier table
// ("Coin", "Gem", "Limitless Energy" and the booster and pseudo items), their item ids, icons and
// tile texts, and the random rubies of the final chest. A name that maps to no item grants nothing
// (it is skipped with one log line) and shows no icon.
#include "core/Item.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

class EventPassReward {
public:
    // What one claim hands to the shared reward popup.
    struct Grant {
        int gold = 0;
        int ruby = 0;
        int minutes = 0;
        std::vector<int> itemIds;
        std::vector<int> itemAmounts;
        bool Empty() const { return gold <= 0 && ruby <= 0 && minutes <= 0 && itemIds.empty(); }
    };

    // The 15 reward names, in the tile's icon order.
    static const std::vector<std::string>& Names();
    // The item id of a booster or pseudo-item name; nullopt for the currencies and for names that
    // map to no item.
    static std::optional<int> ItemId(const std::string& name);
    // The icon sprite of a name; empty for an unknown name.
    static std::string Sprite(const std::string& name);
    // "x" + number, or number + "m" for unlimited-energy minutes.
    static std::string TileText(const Item& reward);

    // One reward: a currency by its number, an item as one unit.
    static Grant ForReward(const Item& reward);
    // The gold reward of tier 0: a currency first reward as above, else every item of the list
    // with its own number.
    static Grant ForFirstTierGold(const std::vector<Item>& rewards);
    // The final chest: 50-200 rubies in 8 of 10 draws, 201-300 and 301-400 in one each.
    static int ChestRubies();
};

}  // namespace jambry
