#pragma once
// The store the game's purchase road talks to, and the run-wide handler of purchases that no
// store button takes any more. The app sets both when it opens the store; while no store is set
// a purchase fails with PurchasingUnavailable.
#include "engine/Link.h"
#include "platform/Store.h"

#include <functional>
#include <string>

namespace jambry {

class IAPStore {
public:
    static platform::IStore* Get() { return store_; }
    static void Set(platform::IStore* store) { store_ = store; }

    // A completion whose button has gone (its popup closed during payment): the run-wide handler
    // grants it from the pack table. Without a handler it stays owed in the store.
    inline static engine::Link<void(const platform::StoreTransaction&)> unclaimed{"IAPStore::unclaimed", "shop"};
    static void HandOver(const platform::StoreTransaction& t) {
        if (unclaimed) unclaimed(t);
    }

    // Runs when the run-wide handler granted a product, before it saves (offers mark it bought).
    inline static engine::Link<void(const std::string& productId)> onUnclaimedGranted{"IAPStore::onUnclaimedGranted", "shop"};

private:
    inline static platform::IStore* store_ = nullptr;
};

}  // namespace jambry
