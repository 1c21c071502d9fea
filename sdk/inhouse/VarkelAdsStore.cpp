/*
 * Holds the cached ads by slot number and hands out copies of those whose file is on disk. Writers
 * go through Slot, which gives the raw place, while readers go through GetAdsData, which also
 * applies the screen orientation to types 4 to 7.
 */
#include "sdk/inhouse/VarkelAdsStore.h"

#include "engine/Files.h"
#include "sdk/inhouse/AdScreen.h"

namespace jambry {

bool VarkelAdsData::IsAdsAvaiable() const { return !filePath.empty() && engine::Files::Exists(filePath); }

// The pointer leads into this store and must not outlive it; null marks an unknown type, which
// callers must test.
std::optional<VarkelAdsData>* VarkelAdsStore::Slot(int type) {
    switch (type) {
        case 1: return &icon;
        case 2: return &banner;
        case 3: return &square;
        case 4: return &adFullPortrait;
        case 5: return &adFullLandscape;
        case 6: return &videoPortrait;
        case 7: return &videoLandscape;
        default: return nullptr;
    }
}

std::optional<VarkelAdsData> VarkelAdsStore::GetInterstitialAd() const {
    return Available(AdScreen::IsLandScape() ? adFullLandscape : adFullPortrait);
}

std::optional<VarkelAdsData> VarkelAdsStore::GetVideoAd() const {
    return Available(AdScreen::IsLandScape() ? videoLandscape : videoPortrait);
}

std::optional<VarkelAdsData> VarkelAdsStore::GetAdsData(int type) const {
    switch (type) {
        case 1: return GetIconAd();
        case 2: return GetBannerAd();
        case 3: return GetSquareAd();
        case 4:
        // For example, type 4 asked for in landscape returns adFullLandscape.
        case 5: return GetInterstitialAd();
        case 6:
        case 7: return GetVideoAd();
        default: return std::nullopt;
    }
}

void VarkelAdsStore::ResetAds(int type) {
    if (auto* slot = Slot(type)) slot->reset();
}

// Replaces the whole entry without looking for the file; that test is made at each read.
void VarkelAdsStore::UpdateAdsData(const Campaign& campaign, const AdsItem& item, const std::filesystem::path& adsFolder) {
    auto* slot = Slot(item.type);
    if (!slot) return;
    *slot = VarkelAdsData{campaign.id, item.type, item.name, item.installLink, (adsFolder / item.name).string()};
}

}  // namespace jambry
