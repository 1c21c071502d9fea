#pragma once
// A ruby-pack tile of the shop: its store button's completion grants rubyAmount rubies, saves and
// flies rubies to the tile's icon, which bounces as they land.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class ShopRubyBtnController : public engine::Component {
public:
    engine::Template rubyPropTemplate;
    engine::Ref<engine::GameObject> rubyIcon;
    int rubyAmount = 0;
    bool isInGame = false;
    bool isMiniShop = false;
    double timeStamp = -1;  // game time of the last landing

    void Update() override;
    // The grant handler on the tile's store button.
    virtual void OnClickBuyRuby();
};

}  // namespace jambry
