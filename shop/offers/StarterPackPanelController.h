#pragma once
// The starter pack's popup: the pack at its discount with the old price struck through and the
// sale's countdown. Its store button's completion grants the pack (through the menu icon) and
// closes the popup; the first closing of a starter popup introduces the piggy bank.
#include "shop/offers/OfferPopup.h"

#include "engine/Object.h"

#include <string>

namespace engine {
class Text;
}

namespace jambry {

class StarterPackPanelController : public OfferPopup {
public:
    std::string packId = "com.brenmo.game.cooking.quorvo.jambry.saletest";
    // The pack whose price the popup shows struck through.
    static constexpr const char* kComparedPack = "com.brenmo.game.cooking.quorvo.jambry.ruby3";
    std::string oldPackId = kComparedPack;
    engine::Ref<engine::Text> countDownText, NewPriceText, OldPriceText;
    double packLifeTime = 0, packTimeStamp = 0;

    void Start() override;
    void OnClickBuy();
    void OnClickClosePanel();
    void OnHide() override;
    // "Sale time left:" then the time left with no unit after the seconds.
    static std::string CountdownLabel(double remaining);

private:
    void Close();
    void Tick();
};

}  // namespace jambry
