#pragma once
// One ruby pack of the Christmas popup: its store product, the rubies it grants and its "bought"
// preference (keyed by the product id). A completed purchase puts the rubies into the save first
// and only then writes "bought", so a quit in between never loses what was paid for.
#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace jambry {

class ChristmasPackController : public engine::Component {
public:
    std::string packSku;
    std::string oldpackSku;
    engine::Ref<engine::Text> currPackPriceTxt, oldPackPriceTxt;
    engine::Ref<engine::Button> buyBtn;
    int rubyAmount = 0;
    // Runs after a pack was bought (the popup hides its button when every pack is bought).
    std::function<void()> onBought;

    void OnClickBuy();
    // The store reported the purchase complete: rubies (saved), then the pack's "bought"
    // preference; false when the save failed (nothing is marked, the store keeps it owed).
    bool OnCompleteBuyPack();
    bool HasPurchased() const;
};

}  // namespace jambry
