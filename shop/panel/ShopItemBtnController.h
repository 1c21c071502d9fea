#pragma once
// A booster tile of the shop: three portions of one booster for its ruby price, the first portion
// free once where the item allows it. A locked booster cannot be bought; its info button says how
// it unlocks, an unlocked one's shows the booster's tip until the next tap. Too few rubies switch
// the shop to its ruby tab.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Math.h"

#include <array>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace jambry {

class ShopItemBtnController : public engine::Component {
public:
    static constexpr int kPortion = 3;

    int itemId = 0;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemCount, costText;
    engine::Ref<engine::GameObject> freeCostText, rubyIcon;
    engine::Template itemProp;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::GameObject> tooltip;  // the booster's tip bubble, hidden until the info button
    std::array<std::string, 2> itemSprites;  // [0] locked, [1] unlocked
    bool canClaimFree = true;
    // run time
    int currentItemQuantity = 0;
    double timeStamp = -1;
    engine::Vec3 originScale = engine::Vec3::One();

    void OnEnable() override;
    void Update() override;
    void OnClickBuy();
    void OnClickInfo();

private:
    bool FreePortion() const;
    bool tipOpen_ = false;
    bool tipOpenedThisFrame_ = false;  // the tap that opened the tip does not close it
    void ShowCost();
};

}  // namespace jambry
