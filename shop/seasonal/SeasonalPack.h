#pragma once
// One card of a seasonal popup: it shows the rubies, unlimited-energy minutes and booster amounts
// of its pack-table entry ("...es" + packNum) and sells the family's product packId; the store's
// completion grants those contents, saves, marks the card bought and closes the popup.
#include "core/ItemsPack.h"
#include "shop/seasonal/SeasonalFamily.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace jambry {

class SeasonalPackPanelController;

class SeasonalPack : public engine::Component {
public:
    static constexpr int ItemSlots = 7;

    const SeasonalFamily* family = nullptr;
    std::string packId = "com.brenmo.game.cooking.quorvo.jambry.halloween";
    int packNum = 1;
    engine::Ref<engine::Text> txtRubyAmount, txtUnlimitedEnergy;
    std::array<engine::Ref<engine::Text>, ItemSlots> txtItemQuantity{};
    std::vector<ItemsPack> items;
    engine::Ref<engine::GameObject> blur;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<SeasonalPackPanelController> panel;

    int rubyAmount = 0;
    int unlimitedEnergyTime = 0;

    std::string ContentId() const { return std::string(SeasonalFamily::ContentPrefix) + std::to_string(packNum); }
    // What a card grants: its entry's contents, the bought flag, the logs; saves. Returns the items.
    static std::vector<ItemsPack> Grant(const SeasonalFamily& family, const std::string& packId, int packNum,
                                        int rubyAmount, int unlimitedEnergyTime, engine::Vec3 from);
    // The grant for a family's product completed while no card waits for it (the popup closed
    // during payment, a late approval, a restart); false for any other product.
    static bool GrantOrphan(const std::string& productId);
    static engine::Template Template(const SeasonalFamily& family, int card);

    void Start() override;
    // The grant handler, bound to the buy control's store button; runs when the store reports
    // packId paid.
    void OnClickBuy();
};

}  // namespace jambry
