#pragma once
// The sale pack popup: the pack on sale with its old price, the sale's countdown and its store
// button. The purchase marks the product bought (its chain then offers only its origin pack),
// removes ads and grants the pack's rubies, unlimited energy and boosters, then saves.
#include "shop/offers/OfferPopup.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace jambry {

class PackPanelController : public OfferPopup {
public:
    std::string packId = "com.brenmo.game.cooking.quorvo.jambry.saletest";
    std::string oldPackId = "com.brenmo.game.cooking.quorvo.jambry.packsale";
    int rubyAmount = 0;
    int unlimitedEnergyTime = 0;  // minutes
    std::vector<int> itemIds, itemAmounts;
    engine::Template itemPropTemplate;
    engine::Ref<engine::GameObject> shopBtn;  // where the item props fly
    engine::Ref<engine::Text> countDownText, NewPriceText, OldPriceText;
    double packLifeTime = 0, packTimeStamp = 0;

    void Start() override;
    // The grant handler on the popup's store button.
    void OnClickBuy();
    void OnClickClosePanel();
    void OnHide() override;
    static std::string CountdownLabel(double remaining);
    // A popup selling productId, its contents from the pack table.
    static engine::Template Template(const std::string& productId, bool discounted);

private:
    void Close();
    void Tick();
};

}  // namespace jambry
