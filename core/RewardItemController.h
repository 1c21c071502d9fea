#pragma once
// One row of the reward popup: the reward's icon and its amount.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class RewardItemController : public engine::Component {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemQuantityTxt;
    std::vector<std::string> itemSprites = DefaultSprites();

    int itemId = 0;
    int quantity = 0;

    void Init(int itemId, int quantity);
    // The icon index of a reward id; 0 for gold and any id not in the table.
    static int GetItemIndex(int itemId);
    static std::vector<std::string> DefaultSprites();
};

}  // namespace jambry
