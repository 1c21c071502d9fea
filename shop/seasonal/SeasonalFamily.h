#pragma once
// The fifteen holiday offer families: each runs the same icon, popup and cards with its own
// constants (product code, deadline key, window field of the event data, popup kind, first-show
// key, purchase source, whether card 1 sends the attribution event), listed here in the order the
// hub's popup chain tries them.
#include "core/EventData.h"
#include "core/EventSetting.h"
#include "core/UIType.h"

#include <array>
#include <string>

namespace jambry {

class UIController;
class UIView;

struct SeasonalFamily {
    static constexpr int Count = 15;
    static constexpr const char* ProductPrefix = "com.brenmo.game.cooking.quorvo.jambry.";
    // The pack-table entries the cards show: ProductPrefix + "es" + the card's packNum.
    static constexpr const char* ContentPrefix = "com.brenmo.game.cooking.quorvo.jambry.es";
    static constexpr double DeadlineStep = 172800;  // 48 hours

    const char* classPrefix;  // "SingleDay": the family's name in logs and object names
    const char* code;         // product code: "sd" sells "...sd1" to "...sd4"
    const char* deadlineKey;  // preference of the deadline, also the popup's analytics event
    const char* holiday;      // its field of EventData ("singleday")
    EventSetting EventData::*setting;
    UIType popupType;
    void (UIController::*registerPopup)(UIView*);  // the registry setter that pushes popupType
    const char* firstShowKey;
    const char* sourcePrefix;  // purchase source of the analytics event: "SingleDay_" + card
    bool attributionOnCard1;

    std::string ProductId(int card) const { return std::string(ProductPrefix) + code + std::to_string(card); }
    const EventSetting& Setting(const EventData& data) const { return data.*setting; }

    static const std::array<SeasonalFamily, Count>& All();
    // nullptr for a name that is no family's.
    static const SeasonalFamily* ByHoliday(const std::string& holiday);
};

}  // namespace jambry
