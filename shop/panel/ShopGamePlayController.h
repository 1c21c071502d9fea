#pragma once
// The level's shop: the hub shop's tabs and tiles without a back-stack entry or animation, opened
// by the in-level ruby popup when the remote "showshopfull" asks for the full shop.
#include "shop/panel/ShopController.h"

namespace jambry {

class ShopGamePlayController : public ShopController {
public:
    ShopGamePlayController() { inLevel = true; }

    // The level's shop, made under parent at the first need.
    static ShopGamePlayController* FindOrBuild(engine::GameObject* parent);
};

}  // namespace jambry
