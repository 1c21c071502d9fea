#pragma once
// Pack-table lookups by store product id. Every lookup reads the table's text afresh (the remote
// value "iap_packs", else the built-in text asset), so a newly activated remote table counts at
// once; a remote table that does not parse falls back to the built-in one. A text is parsed once
// and its table kept until the text changes.
#include "engine/Link.h"
#include "shop/packs/Packs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jambry {

class DataController;

class IAPPackHelper {
public:
    static constexpr const char* IAP_VALUE = "user_iap_value";
    static constexpr const char* kRemoveAdsId = "com.brenmo.game.cooking.quorvo.jambry.removead";

    static Packs Current();
    static Packs BuiltIn();
    // The current table without a copy: shared and never changed (never null).
    static std::shared_ptr<const Packs> Table();

    static float GetPackPrice(const std::string& id) { return Table()->GetPackPrice(id); }
    static float GetPackLifeTime(const std::string& id) { return Table()->GetPackLifeTime(id); }
    static int GetPackRubyAmount(const std::string& id) { return Table()->GetPackRubyAmount(id); }
    static int GetPackUnlimitedEnergyTime(const std::string& id) { return Table()->GetPackUnlimitedEnergyTime(id); }
    static std::vector<int> GetPackItemIds(const std::string& id) { return Table()->GetPackItemIds(id); }
    static std::vector<int> GetPackItemAmounts(const std::string& id) { return Table()->GetPackItemAmounts(id); }
    // The price a product reports to attribution, from the built-in table "iap_packs_tracking" (the
    // pack table's shape); 0 for a product it lacks or when the table is missing or unusable.
    static float GetTrackingPackPrice(const std::string& id);

    // Grants the pack's contents (rubies, unlimited energy, items) to the player; nothing for an
    // absent pack. Does not save.
    static void GrantContents(const Pack& pack, DataController& data);
    // Products whose contents are the player's own state rather than their record (the piggy
    // bank's pig): answers true when it granted the product itself. Set by the offer that sells it.
    inline static engine::Link<bool(const std::string& productId, DataController& data)> ownContents{"IAPPackHelper::ownContents", "shop"};
    // The bookkeeping every completed purchase shares: the purchase value (a value never migrated
    // from the legacy preference is migrated first; the first purchase also takes the legacy value
    // and sends the first-purchase attribution event), player class, paying type, remove-ads.
    // Does not save.
    static void RecordPurchase(const std::string& productId, float price, DataController& data);
    static constexpr const char* kFirstPurchaseToken = "w3ubn9";

    // Whether the save already holds the contents of this store receipt; marking it puts the
    // receipt into the save with the grant (the next SaveData writes both or neither).
    static bool IsDelivered(const std::string& receiptId, const DataController& data);
    static void MarkDelivered(const std::string& receiptId, DataController& data);
};

}  // namespace jambry
