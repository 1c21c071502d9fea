/*
 * Fills one reward row: the id is mapped to an index, the index picks a sprite name, and the
 * amount is written as text. The order of DefaultSprites and the numbers in GetItemIndex belong
 * together, so a change to one needs the same change in the other.
 */
#include "core/RewardItemController.h"

#include "engine/GameObject.h"

namespace jambry {

std::vector<std::string> RewardItemController::DefaultSprites() {
    return {"icon_gold",          "icon_ruby",         "icon_unlimited_energy", "icon_ice_cream",
            "icon_pudding",       "icon_anti_overcook", "icon_double_coin",     "icon_instant_cook",
            "icon_auto_serve",    "icon_add_customers", "icon_add_seconds",     "icon_second_chance",
            "icon_max_energy",    "icon_customer_skin", "icon_ticket1",         "icon_ticket2",
            "icon_ticket3"};
}

// For example, 102000 gives 3, which is "icon_ice_cream" in the default list.
int RewardItemController::GetItemIndex(int itemId) {
    switch (itemId) {
        case 100500: return 1;
        case 100600: return 2;
        case 102000: return 3;
        case 101000: return 4;
        case 100000: return 5;
        case 110000: return 6;
        case 120000: return 7;
        case 130000: return 8;
        case 100100: return 9;
        case 100200: return 10;
        case 100300: return 11;
        case 121212: return 12;
        case 310000: return 13;
        case 100700: return 14;
        case 100800: return 15;
        case 100900: return 16;
        default: return 0;
    }
}

void RewardItemController::Init(int itemId_, int quantity_) {
    itemId = itemId_;
    quantity = quantity_;
    size_t index = static_cast<size_t>(GetItemIndex(itemId_));
    // If itemSprites is shorter than the table expects, the image keeps the sprite it had.
    if (auto* image = itemImage.get(); image && index < itemSprites.size()) image->sprite = itemSprites[index];
    if (auto* text = itemQuantityTxt.get()) text->text = std::to_string(quantity_);
}

}  // namespace jambry
