#pragma once
// The store stand-in's purchase card in the window: the product's title, description and price,
// and Confirm / Cancel / Fail, which answer the purchase the store is waiting on. It sits above
// every game canvas and the transaction overlay, and goes once it has answered.
#include "engine/Component.h"
#include "platform/LocalStore.h"

namespace platform {

class StoreCard : public engine::Component {
public:
    static constexpr int kSortingOrder = 30500;

    // A card on its own overlay canvas at the scene root, kept across scene changes.
    static StoreCard* Spawn(LocalStore& store, const StoreProduct& product);
    // Shows a card for every question the store asks from now on.
    static void Attach(LocalStore& store);

    void Answer(StoreAnswer answer);

private:
    LocalStore* store_ = nullptr;
    bool answered_ = false;
};

}  // namespace platform
