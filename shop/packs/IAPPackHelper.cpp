#include "shop/packs/IAPPackHelper.h"

#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "core/PlayerClassifyController.h"
#include "engine/Log.h"

#include <limits>

namespace jambry {

Packs IAPPackHelper::BuiltIn() {
    auto text = ConfigSource::BuiltIn("iap_packs");
    if (!text) {
        engine::Log::Error("Pack table: the built-in \"iap_packs\" is missing");
        return {};
    }
    auto packs = Packs::Parse(*text);
    return packs ? std::move(*packs) : Packs{};
}

Packs IAPPackHelper::Current() {
    std::string text = FirebaseServiceController::GetIAPPacksData();
    if (!text.empty())
        if (auto packs = Packs::Parse(text)) return std::move(*packs);
    engine::Log::Warning("Pack table: the configured \"iap_packs\" is unusable; the built-in table is used");
    return BuiltIn();
}

void IAPPackHelper::GrantContents(const Pack& pack, DataController& data) {
    long long ruby = static_cast<long long>(data.Ruby()) + pack.rubyAmount;
    data.SetRuby(static_cast<int>(std::min<long long>(ruby, std::numeric_limits<int>::max())));
    if (pack.unlimitedEnergyTime > 0) data.AddUnlimitedEnergy(pack.unlimitedEnergyTime);
    for (std::size_t i = 0; i < pack.itemIds.size() && i < pack.itemAmounts.size(); ++i)
        if (pack.itemAmounts[i] > 0) data.AddItem(pack.itemIds[i], pack.itemAmounts[i]);
}

void IAPPackHelper::RecordPurchase(const std::string& productId, float price, DataController& data) {
    float value = data.UserIapValue();
    if (value < 0) value = 0;
    data.SetUserIapValue(value + price);
    if (auto* classify = PlayerClassifyController::Instance.get()) classify->UpdatePlayerClassifyLevel();
    data.SetRemoveAds(1);
    engine::Log::Info("Purchase recorded: {} ({})", productId, price);
}

}  // namespace jambry
