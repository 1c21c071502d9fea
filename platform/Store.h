#pragma once
// The phone's store for buying packs: whether it has finished initialising, the product catalogue
// with its metadata, starting a purchase by product id, completion and failure, and a listener for
// purchases that complete while no store button is waiting for them (a late approval, a restart
// between payment and grant). A completed transaction stays owed until ConfirmDelivered names its
// receipt, so the game grants it exactly once.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Logged by number, shown by name.
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct StoreProduct {
    std::string id;
    std::string title;        // localized title
    std::string description;  // localized description
    std::string priceText;    // localized price text
    std::string type;         // "consumable" or "non_consumable"
};

struct StoreTransaction {
    std::string receiptId;
    std::string productId;
};

class IStore {
public:
    using Completed = std::function<void(const StoreTransaction&)>;
    using Failed = std::function<void(const std::string& productId, PurchaseFailureReason)>;
    using Pending = std::function<void(const std::string& productId)>;

    virtual ~IStore() = default;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // nullptr when the catalogue has no product with this id.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
    // Starts a purchase; exactly one of the callbacks runs, now or later. A purchase the store holds
    // pending (to be approved later) calls onPending instead, and reports its completion to the
    // unclaimed listener.
    virtual void Purchase(const std::string& productId, Completed onComplete, Failed onFail, Pending onPending = {}) = 0;
    // Receives completed transactions nobody waits for; setting it hands over every owed one.
    virtual void SetUnclaimedListener(Completed listener) = 0;
    // Marks the transaction as granted (recorded at once); false for an unknown or granted receipt.
    virtual bool ConfirmDelivered(const std::string& receiptId) = 0;
    // The completed transactions not yet granted.
    virtual std::vector<StoreTransaction> Owed() const = 0;
    // Hands every owed transaction to the unclaimed listener again.
    virtual void Restore() = 0;
    // Moves the store's own clock: initialisation and pending purchases finish with time.
    virtual void Advance(double seconds) = 0;
    // True when a non-consumable product is bought already (paid, owed or delivered): it is
    // never sold again.
    virtual bool Owns(const std::string& /*productId*/) const { return false; }
};

}  // namespace platform
