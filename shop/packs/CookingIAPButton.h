#pragma once
// The store button every money sale uses. A tap starts the purchase of productId and shows the
// transaction overlay; on completion the card's grant handlers (onPurchaseComplete, bound when
// the card is built) deliver the contents, then the button does the bookkeeping every purchase
// shares (purchase value, player class, paying type, remove-ads), saves, and only then tells the
// store the receipt was delivered. The receipt goes into the save with the grant, so a restart
// between the two never grants it again. A failure shows the reason and grants nothing.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/UiEvent.h"
#include "platform/Store.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace jambry {

class CookingIAPButton : public engine::Component {
public:
    std::string productId;
    engine::Ref<engine::Text> titleTextTMP, descriptionTextTMP, priceTextTMP;
    bool notAddRemoveAdsIcon = false;
    // The card's grant handlers; they run only for a paid product and read DataController::idIAP.
    engine::UiEvent<> onPurchaseComplete;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void PurchaseProduct();
    void OnCompletePurchase(const platform::StoreTransaction& transaction);
    void OnFailPurchase(const std::string& product, platform::PurchaseFailureReason reason);
    // The shared bookkeeping; does not save.
    void RewardPurchase(const std::string& product);
    void UpdateText();
    // The badge rule: priced at 2.99 or more (unless notAddRemoveAdsIcon or ads are already
    // removed), or the remove-ads product itself.
    bool WantsRemoveAdsIcon() const;
    void AddRemoveAdsIcon();
    static std::string GetAppsflyerRevenue(double amount);

    // The purchase road for cards without a button of their own: the overlay, the store, then on
    // completion grant() (false: nobody took it, the run-wide handler grants it from the pack
    // table), the shared bookkeeping, the save with the receipt, the store's confirmation. A cancel
    // or a failure runs failed with the reason.
    static void Buy(const std::string& productId, std::function<bool()> grant,
                    std::function<void(platform::PurchaseFailureReason)> failed);
    static void Complete(const platform::StoreTransaction& transaction, const std::function<bool()>& grant,
                         const std::string& orderId);

private:
    bool bound_ = false;
};

}  // namespace jambry
