/*
 * Takes a sale from the button press to a saved grant. PurchaseProduct supplies the button's own
 * callbacks to Buy, which opens the overlay and asks the store; a paid transaction comes back
 * through Complete, a failure through the callback given to Buy. Complete keeps a strict order:
 * receipt into the player data, grant, bookkeeping, save, confirmation to the store. The callbacks
 * carry a Ref and test it, because the store's answer can arrive after the button is gone.
 */
#include "shop/packs/CookingIAPButton.h"

#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopLinks.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPStore.h"
#include "shop/packs/IAPTransactionStatus.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace jambry {

namespace {
// Narrows the half-open range [b, e) from both ends. A 7-character " $4.99 " ends with b = 1 and e
// = 6, so five characters are kept; a text of blanks ends with b == e and gives an empty string.
// The cast matters because isspace is undefined for negative char values, which the bytes of a
// currency sign can be.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Falls back to the id when there is no store or the catalog lacks the product, so the analytics
// calls still get a name.
std::string Title(const std::string& id) {
    auto* store = IAPStore::Get();
    const auto* p = store ? store->FindProduct(id) : nullptr;
    return p ? p->title : id;
}
}  // namespace

void CookingIAPButton::Awake() {
    auto* button = GetComponent<engine::Button>();
    // bound_ keeps a repeated Awake from adding a second listener, which would start two purchases
    // per tap. Without a Button the flag stays false, so a later call can still bind.
    if (!button || bound_) return;
    bound_ = true;
    engine::Ref<CookingIAPButton> self(this);
    button->onClick.AddListener([self] {
        if (auto* b = self.get()) b->PurchaseProduct();
    });
}

void CookingIAPButton::Start() {
    if (productId.empty()) engine::Log::Error("IAPButton productId is empty");
    auto* store = IAPStore::Get();
    if (store && !productId.empty() && !store->FindProduct(productId))
        engine::Log::Warning("The product catalog has no product with the ID \"{}\"", productId);
    if (WantsRemoveAdsIcon()) {
        engine::Log::Info("Add Remove Ads Icon for product: {}{}", productId, IAPPackHelper::GetPackPrice(productId));
        AddRemoveAdsIcon();
    }
}

void CookingIAPButton::OnEnable() {
    auto* store = IAPStore::Get();
    // Enabling before the store is initialized leaves the labels as they are; a later enable, or a
    // direct call to UpdateText, fills them.
    if (store && store->IsInitialized()) UpdateText();
}

bool CookingIAPButton::WantsRemoveAdsIcon() const {
    // Tested first, so the remove-ads product gets its badge whatever its price, the flag or the
    // player's state.
    if (productId == IAPPackHelper::kRemoveAdsId) return true;
    auto* data = DataController::Instance.get();
    // Missing player data counts as ads not removed, so the badge can still appear.
    const bool removed = data && data->RemoveAds() == 1;
    return IAPPackHelper::GetPackPrice(productId) >= 2.99f && !notAddRemoveAdsIcon && !removed;
}

void CookingIAPButton::AddRemoveAdsIcon() {
    engine::GameObject* host = nullptr;
    // The button's own image is preferred as the badge's host; a child's image is used only when
    // it has none.
    if (GetComponent<engine::Image>()) host = gameObject();
    else if (auto* img = gameObject()->GetComponentInChildren<engine::Image>(true)) host = img->gameObject();
    if (!host) return;
    if (ShopLinks::addRemoveAdsIcon) ShopLinks::addRemoveAdsIcon(host);
    else ShopLinks::Absent("no-ads badge");
}

void CookingIAPButton::UpdateText() {
    auto* store = IAPStore::Get();
    const auto* p = store ? store->FindProduct(productId) : nullptr;
    // With no store or an unknown product, the labels and the button keep their present state.
    if (!p) return;
    if (auto* t = titleTextTMP.get()) t->text = p->title;
    if (auto* t = descriptionTextTMP.get()) t->text = p->description;
    // A product bought for good is shown owned and sold no more.
    const bool owned = store->Owns(productId);
    if (auto* t = priceTextTMP.get()) t->text = owned ? engine::Localization::Get("iap_owned") : Trim(p->priceText);
    if (auto* button = GetComponent<engine::Button>(); button && owned) button->interactable = false;
}

void CookingIAPButton::PurchaseProduct() {
    engine::Log::Info("IAPButton.PurchaseProduct() with product ID: {}", productId);
    // The store may answer at once or much later; a button gone by then hands the purchase to the
    // run-wide handler.
    engine::Ref<CookingIAPButton> self(this);
    // Copied because the failure callback may need the id after the button, and productId with it,
    // is gone.
    const std::string id = productId;
    Buy(
        id,
        [self] {
            auto* b = self.get();
            // Answers false before any handler has run, so Complete can pass the whole purchase on
            // without granting part of it twice.
            if (!b) return false;
            b->onPurchaseComplete.Invoke();
            return true;
        },
        [self, id](platform::PurchaseFailureReason reason) {
            if (auto* b = self.get()) {
                b->OnFailPurchase(id, reason);
                return;
            }
            // With the button gone, the player is still told the reason and the failure is still
            // logged, using the copied id.
            IAPTransactionStatus::Instance()->ShowStatus(false, id, reason);
            if (ShopLinks::logFailIAP) ShopLinks::logFailIAP(id, Title(id), static_cast<int>(reason));
        });
}

// Starts one purchase and splits its outcome into three roads: completion goes to Complete,
// failure to failed, and a purchase awaiting approval only changes the overlay. Either function
// may be empty; an empty grant is treated by Complete as nobody taking the purchase.
void CookingIAPButton::Buy(const std::string& id, std::function<bool()> grant,
                           std::function<void(platform::PurchaseFailureReason)> failed) {
    if (ShopLinks::logEvent) ShopLinks::logEvent("shop", "click_buy", id);
    if (auto* data = DataController::Instance.get()) data->idIAP = id;
    // The tapped button takes no second press until the store answers one way or the other, nor
    // while the overlay then tells the outcome.
    auto hold = engine::Button::HoldPressed();
    // The overlay gets its own copy of the hold and drops it in Hide; the completion and failure
    // callbacks keep copies too, while the pending one keeps none.
    IAPTransactionStatus::Instance()->OpenTransactionOverlay(hold);
    auto* store = IAPStore::Get();
    if (ShopLinks::logStartIAP) ShopLinks::logStartIAP(id, id);
    if (!store) {
        // Uses the same road as a store failure, so the caller can replace the processing text of
        // the overlay opened above.
        if (failed) failed(platform::PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    store->Purchase(
        id, [grant, id, hold](const platform::StoreTransaction& t) { Complete(t, grant, id); },
        [failed, hold](const std::string&, platform::PurchaseFailureReason reason) {
            if (failed) failed(reason);
        },
        // Held for approval: the road of this tap ends here (the button and the game are free
        // again); the grant comes through the run-wide delivery once the store approves.
        [](const std::string&) { IAPTransactionStatus::Instance()->ShowPending(); });
}

void CookingIAPButton::OnCompletePurchase(const platform::StoreTransaction& transaction) {
    engine::Ref<CookingIAPButton> self(this);
    Complete(
        transaction,
        [self] {
            auto* b = self.get();
            if (!b) return false;
            b->onPurchaseComplete.Invoke();
            return true;
        },
        productId);
}

// Settles a paid transaction. The purchase is either granted here, recognised as granted before,
// or handed to the run-wide handler; orderId serves only the completion log.
void CookingIAPButton::Complete(const platform::StoreTransaction& transaction, const std::function<bool()>& grant,
                                const std::string& orderId) {
    auto* data = DataController::Instance.get();
    auto* store = IAPStore::Get();
    auto* status = IAPTransactionStatus::Instance();
    if (!data) {
        // Stays owed: the run-wide handler grants it once the player data is there.
        engine::Log::Error("Purchase {} completed without player data; left to the start-up delivery", transaction.productId);
        status->ShowPending();
        IAPStore::HandOver(transaction);
        return;
    }
    if (IAPPackHelper::IsDelivered(transaction.receiptId, *data)) {
        engine::Log::Warning("Purchase {} ({}) was delivered before; not granted again", transaction.productId,
                             transaction.receiptId);
        if (store) store->ConfirmDelivered(transaction.receiptId);
        status->ShowStatus(true, transaction.productId, {});
        return;
    }
    // Set again although Buy set it: the grant handlers read it, and another tap may have changed
    // it while the store worked.
    data->idIAP = transaction.productId;
    // In the save before any grant handler saves, so each save holds the grant and its receipt.
    IAPPackHelper::MarkDelivered(transaction.receiptId, *data);
    if (!grant || !grant()) {
        auto& list = data->gameData.deliveredReceipts;
        // The mark must go before the hand-over. Otherwise the run-wide handler would find the
        // receipt already delivered and confirm it without granting anything.
        list.erase(std::remove(list.begin(), list.end(), transaction.receiptId), list.end());
        status->ShowPending();
        IAPStore::HandOver(transaction);
        return;
    }
    // Comes before SaveData so that the purchase value and the remove-ads flag are written
    // together with the grant.
    IAPPackHelper::RecordPurchase(transaction.productId, IAPPackHelper::GetPackPrice(transaction.productId), *data);
    status->ShowStatus(true, transaction.productId, platform::PurchaseFailureReason::Unknown);
    // Confirming ends the store's debt, so it waits for a successful save.
    if (data->SaveData()) {
        if (store) store->ConfirmDelivered(transaction.receiptId);
    } else {
        engine::Log::Error("Purchase {} ({}) granted but not saved; the store keeps it owed", transaction.productId,
                           transaction.receiptId);
    }
    // Reached whether or not the save succeeded; the early returns above log no completion.
    if (ShopLinks::logCompleteIAP) ShopLinks::logCompleteIAP(orderId, Title(transaction.productId));
}

// Takes no receipt, so unlike Complete it neither checks for a repeated delivery nor confirms
// anything to the store.
void CookingIAPButton::RewardPurchase(const std::string& product) {
    if (auto* data = DataController::Instance.get())
        IAPPackHelper::RecordPurchase(product, IAPPackHelper::GetPackPrice(product), *data);
    IAPTransactionStatus::Instance()->ShowStatus(true, product, platform::PurchaseFailureReason::Unknown);
}

void CookingIAPButton::OnFailPurchase(const std::string& product, platform::PurchaseFailureReason reason) {
    IAPTransactionStatus::Instance()->ShowStatus(false, product, reason);
    if (ShopLinks::logFailIAP) ShopLinks::logFailIAP(productId, Title(product), static_cast<int>(reason));
}

// The text is not rounded to a fixed number of decimals; an amount of 1 gives "0.7".
std::string CookingIAPButton::GetAppsflyerRevenue(double amount) { return fmt::format("{}", amount * 0.7); }

}  // namespace jambry
