#pragma once
// One day tile of the daily login calendar: its day label, the reward's icon and amount, the
// highlight of the day to claim (or claimed today), the tick of a claimed day, and the claim.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class DailyBtnController : public engine::Component {
public:
    static constexpr int kSpecialDay = 7;

    engine::Ref<engine::Text> dayLabelText, quantityLabelText;
    std::vector<std::string> itemSprites = DefaultSprites();
    // [0] the current day's background, [1] another day's; day 7 uses specialDate.
    std::vector<std::string> currentDate{"daily_tile_current", "daily_tile"};
    std::vector<std::string> specialDate{"daily_tile7_current", "daily_tile7"};
    engine::Ref<engine::Image> itemSprite, highlightSprite, tickIconSprite, panelSprite;
    std::function<void()> onCloseCallback;
    bool canDoubleReward = false;
    int itemId = 100400, itemQuantity = 0, goldQuantity = 0, rubyQuantity = 0, time = 0;
    bool canClamed = false;
    int date = 0;
    // The week's row count, for the claim.
    int rowCount = 0;

    void Init(int itemId, int quantity, int date, int receivedProgress, bool canDouble, std::function<void()> onClose);
    // Records the reward by kind and answers the icon index (12: the large ruby icon of day 7).
    int GetItemIndex(int id, int quantity);
    // The claim of this tile; only a claimable tile acts.
    void OnClick();

    static std::vector<std::string> DefaultSprites();
    static engine::Template Template();
};

}  // namespace jambry
