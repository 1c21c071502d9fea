/*
 * Finds the pack table in force and applies a purchase to the player data. Lookups go through
 * Table, which tries the configured text and falls back to the built-in one; each source has its
 * own cache of the last parsed text. The granting, recording and marking methods change only the
 * DataController they are given, so the caller must save afterwards.
 */
#include "shop/packs/IAPPackHelper.h"

#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "core/PlayerClassifyController.h"
#include "core/ServiceLinks.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>

#include <limits>
#include <memory>
#include <mutex>
#include <optional>

namespace jambry {

namespace {

// The table parsed from a text, kept while the text stays the same: a shop opening asks for the
// table once per button, and parsing it costs milliseconds. The kept table is shared, never
// changed, so a lookup does not copy it.
class ParsedTable {
public:
    // Null when the text is not a pack table.
    std::shared_ptr<const Packs> Of(const std::string& text) {
        // One lock covers the comparison and the replacement, so text_ and packs_ stay a matching
        // pair. A caller's shared pointer keeps an older table alive after it is replaced here.
        std::lock_guard lock(mutex_);
        // parsed_ is needed because text_ starts empty: an empty first text would otherwise look
        // already parsed.
        if (!parsed_ || text != text_) {
            parsed_ = true;
            text_ = text;
            auto packs = Packs::Parse(text);
            // A failed parse is kept as null too, so the same bad text is not parsed again at each
            // lookup.
            packs_ = packs ? std::make_shared<const Packs>(std::move(*packs)) : nullptr;
        }
        return packs_;
    }

private:
    std::mutex mutex_;
    bool parsed_ = false;
    std::string text_;
    std::shared_ptr<const Packs> packs_;
};

// Kept apart from the built-in cache. In a shared one, an unusable remote text and its fallback
// would push each other out and both be parsed at every lookup.
ParsedTable& RemoteTable() {
    static ParsedTable table;
    return table;
}

ParsedTable& BuiltInTable() {
    static ParsedTable table;
    return table;
}

std::shared_ptr<const Packs> NoPacks() {
    static const auto none = std::make_shared<const Packs>();
    return none;
}

std::shared_ptr<const Packs> BuiltInShared() {
    auto text = ConfigSource::BuiltIn("iap_packs");
    if (!text) {
        engine::Log::Error("Pack table: the built-in \"iap_packs\" is missing");
        return NoPacks();
    }
    auto packs = BuiltInTable().Of(*text);
    return packs ? packs : NoPacks();
}

}  // namespace

Packs IAPPackHelper::BuiltIn() { return *BuiltInShared(); }

Packs IAPPackHelper::Current() { return *Table(); }

std::shared_ptr<const Packs> IAPPackHelper::Table() {
    std::string text = FirebaseServiceController::GetIAPPacksData();
    if (!text.empty())
        if (auto packs = RemoteTable().Of(text)) return packs;
    engine::Log::Warning("Pack table: the configured \"iap_packs\" is unusable; the built-in table is used");
    return BuiltInShared();
}

float IAPPackHelper::GetTrackingPackPrice(const std::string& id) {
    auto text = ConfigSource::BuiltIn("iap_packs_tracking");
    if (!text) {
        engine::Log::Warning("Pack table: the built-in \"iap_packs_tracking\" is missing");
        return 0;
    }
    // Parsed anew at each call, without the caches above.
    auto packs = Packs::Parse(*text);
    return packs ? packs->GetPackPrice(id) : 0;
}

void IAPPackHelper::GrantContents(const Pack& pack, DataController& data) {
    if (ownContents && ownContents(pack.id, data)) return;
    // Added in long long because the sum can pass the int range: 2147483000 + 1000 is 2147484000,
    // which is then capped at 2147483647.
    long long ruby = static_cast<long long>(data.Ruby()) + pack.rubyAmount;
    data.SetRuby(static_cast<int>(std::min<long long>(ruby, std::numeric_limits<int>::max())));
    if (pack.unlimitedEnergyTime > 0) data.AddUnlimitedEnergy(pack.unlimitedEnergyTime);
    // The shorter list sets the limit: ids {3, 5} with amounts {2} grant two of item 3 and nothing
    // of item 5.
    for (std::size_t i = 0; i < pack.itemIds.size() && i < pack.itemAmounts.size(); ++i)
        if (pack.itemAmounts[i] > 0) data.AddItem(pack.itemIds[i], pack.itemAmounts[i]);
}

void IAPPackHelper::RecordPurchase(const std::string& productId, float price, DataController& data) {
    const float legacy = engine::PlayerPrefs::GetFloat(IAP_VALUE, 0);
    float value = data.UserIapValue();
    // -1: the value still lives in the legacy preference; adding to -1 would lose a whole unit.
    if (value < 0) value = legacy < 0 ? 0 : legacy;
    if (value == 0) {
        value = legacy < 0 ? 0 : legacy;
        if (ServiceLinks::adjustLogLevel) ServiceLinks::adjustLogLevel(kFirstPurchaseToken);
    }
    data.SetUserIapValue(value + price);
    // Runs after the new value is stored, so a class worked out from it counts this purchase.
    if (auto* classify = PlayerClassifyController::Instance.get()) classify->UpdatePlayerClassifyLevel();
    if (ServiceLinks::logPayingType) ServiceLinks::logPayingType();
    data.SetRemoveAds(1);
    engine::Log::Info("Purchase recorded: {} ({})", productId, price);
}

bool IAPPackHelper::IsDelivered(const std::string& receiptId, const DataController& data) {
    const auto& list = data.gameData.deliveredReceipts;
    // An empty receipt id never counts as delivered; otherwise one purchase without an id would
    // block the others.
    return !receiptId.empty() && std::find(list.begin(), list.end(), receiptId) != list.end();
}

void IAPPackHelper::MarkDelivered(const std::string& receiptId, DataController& data) {
    if (receiptId.empty() || IsDelivered(receiptId, data)) return;
    data.gameData.deliveredReceipts.push_back(receiptId);
}

}  // namespace jambry
