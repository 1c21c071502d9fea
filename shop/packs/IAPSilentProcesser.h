#pragma once
// The run-wide handler of purchases that complete while no store button waits for them: those the
// store delivers during start-up, a late approval, a purchase whose grant a restart cut off. They
// are collected until the player data is loaded (the start-up's purchase-delivery release), then
// each is granted once from the built-in pack table, saved, and only then confirmed to the store.
#include "platform/Store.h"

#include <set>
#include <string>
#include <vector>

namespace jambry {

class IAPSilentProcesser {
public:
    // Takes the store's unclaimed listener and the start-up's release link for its lifetime.
    explicit IAPSilentProcesser(platform::IStore& store);
    ~IAPSilentProcesser();
    IAPSilentProcesser(const IAPSilentProcesser&) = delete;
    IAPSilentProcesser& operator=(const IAPSilentProcesser&) = delete;

    void OnCompletePurchase(const platform::StoreTransaction& transaction);
    // Player data loaded: grants everything collected so far and every later one at once.
    void AllowProcessing();
    // Grants one transaction from the built-in table, saves, confirms; false when nothing was
    // granted (no player data, the save failed, or the receipt was already taken this run).
    bool ProcessPurchase(const platform::StoreTransaction& transaction);

    bool canProcessIAP = false;
    std::vector<platform::StoreTransaction> iapPacks;

private:
    platform::IStore& store_;
    std::set<std::string> taken_;  // receipts granted or in hand this run
};

}  // namespace jambry
