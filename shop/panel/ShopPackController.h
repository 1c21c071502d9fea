#pragma once
// A package tile of the shop: rubies and boosters for money. Its store button's completion grants
// them (the item arrays read over their common length), saves, and flies rubies and item props.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace jambry {

class ShopPackController : public engine::Component {
public:
    engine::Template rubyPropTemplate, itemPropTemplate;
    engine::Ref<engine::GameObject> rubyIcon, itemIcon;
    int rubyAmount = 0;
    std::vector<int> itemIds;
    std::vector<int> itemCounts;
    bool isInGame = false;
    bool isMiniShop = false;

    // The grant handler on the tile's store button.
    void OnClickBuy();
};

}  // namespace jambry
