/*
 * Turns a continue item's id into the localisation keys, explanation id and sprite slot that its
 * popups show; the keys become display text later, through Text.
 */
#include "kitchen/panels/ContinueItemTexts.h"

#include "core/ItemType.h"
#include "engine/Localization.h"

namespace jambry {

ContinueItemTexts ContinueItemTexts::For(int itemId, int conditionType) {
    switch (static_cast<ItemType>(itemId)) {
        case ItemType::Add_Customers:
            return {"reason_item_add3cus", "Boost_addcus_des", "Boost_addcus_ad", "gp_item_add3cus", 2025,
                    "Boost_addcus_tut", 0};
        case ItemType::Add_Seconds:
            return {"reason_item_add20sec", "Boost_addtime_des", "gp_item_add10sec", "gp_item_add20sec", 2026,
                    "Boost_addtime_tut", 1};
        // conditionType 1, 2 and 3 each name a way the level was lost. Any other value leaves the
        // title key empty, and Text then gives an empty string without a lookup.
        case ItemType::Second_Chance: {
            const char* title = conditionType == 1   ? "reason_item_burn"
                                : conditionType == 2 ? "reason_item_threw"
                                : conditionType == 3 ? "reason_item_cusleft"
                                                     : "";
            return {title, "Boost_second_des", "Boost_second_ad", "gp_item_second_chance", 2027, "Boost_second_tut", 2};
        }
        // The member defaults stand: FreeItemPanel::Init skips the explanation on id 0 and the
        // picture on slot -1.
        default:
            return {};
    }
}

std::string ContinueItemTexts::Text(const std::string& key) { return key.empty() ? std::string() : engine::Localization::Get(key); }

}  // namespace jambry
