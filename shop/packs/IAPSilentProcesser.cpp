#include "shop/packs/IAPSilentProcesser.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "engine/Log.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPStore.h"
#include "shop/packs/IAPTransactionStatus.h"

namespace jambry {

IAPSilentProcesser::IAPSilentProcesser(platform::IStore& store) : store_(store) {
    ServiceLinks::allowPurchaseDelivery = [this] { AllowProcessing(); };
    IAPStore::unclaimed = [this](const platform::StoreTransaction& t) { OnCompletePurchase(t); };
    store_.SetUnclaimedListener([this](const platform::StoreTransaction& t) { OnCompletePurchase(t); });
}

IAPSilentProcesser::~IAPSilentProcesser() {
    store_.SetUnclaimedListener({});
    ServiceLinks::allowPurchaseDelivery = {};
    IAPStore::unclaimed = {};
}

void IAPSilentProcesser::OnCompletePurchase(const platform::StoreTransaction& transaction) {
    for (const auto& t : iapPacks)
        if (t.receiptId == transaction.receiptId) return;
    if (taken_.count(transaction.receiptId)) return;
    if (canProcessIAP) {
        ProcessPurchase(transaction);
        return;
    }
    engine::Log::Info("Purchase {} ({}) waits for the player data", transaction.productId, transaction.receiptId);
    iapPacks.push_back(transaction);
}

void IAPSilentProcesser::AllowProcessing() {
    canProcessIAP = true;
    auto waiting = std::move(iapPacks);
    iapPacks.clear();
    for (const auto& t : waiting) ProcessPurchase(t);
}

bool IAPSilentProcesser::ProcessPurchase(const platform::StoreTransaction& transaction) {
    auto* data = DataController::Instance.get();
    if (!data) {
        engine::Log::Error("Purchase {} not granted: no player data", transaction.productId);
        return false;
    }
    if (!taken_.insert(transaction.receiptId).second) return false;
    // The road of this purchase ends here whatever its outcome: the "Processing" overlay a store
    // button opened (a pending purchase approved later, one a restart handed over) goes.
    struct OverlayCloses {
        const std::string& product;
        ~OverlayCloses() {
            if (auto* status = IAPTransactionStatus::instance()) status->ShowStatus(true, product, {});
        }
    } closes{transaction.productId};
    if (IAPPackHelper::IsDelivered(transaction.receiptId, *data)) {
        // Granted and saved before the store heard of it (a kill in between): only confirm.
        engine::Log::Info("Purchase {} ({}) already in the save; confirmed", transaction.productId, transaction.receiptId);
        store_.ConfirmDelivered(transaction.receiptId);
        return false;
    }
    IAPPackHelper::MarkDelivered(transaction.receiptId, *data);
    Packs table = IAPPackHelper::BuiltIn();
    const Pack* pack = table.GetPackById(transaction.productId);
    if (pack) IAPPackHelper::GrantContents(*pack, *data);
    else engine::Log::Warning("Purchase {}: no such pack in the table; nothing granted", transaction.productId);
    IAPPackHelper::RecordPurchase(transaction.productId, pack ? pack->price : 0.f, *data);
    if (pack && IAPStore::onUnclaimedGranted) IAPStore::onUnclaimedGranted(transaction.productId);
    if (!data->SaveData()) {
        // Left owed in the store: the next start grants it from the save that did not take this one.
        engine::Log::Error("Purchase {} ({}) granted but not saved", transaction.productId, transaction.receiptId);
        return false;
    }
    store_.ConfirmDelivered(transaction.receiptId);
    engine::Log::Info("Purchase {} ({}) delivered", transaction.productId, transaction.receiptId);
    return true;
}

}  // namespace jambry
