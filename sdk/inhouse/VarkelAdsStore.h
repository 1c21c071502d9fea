#pragma once
// The house-ad slot table: one entry per slot (1 icon ... 7 landscape video), each possibly empty.
#include "engine/Json.h"
#include "sdk/inhouse/AdsItem.h"
#include "sdk/inhouse/Campaign.h"
#include "sdk/inhouse/VarkelAdsData.h"

#include <filesystem>
#include <optional>

namespace jambry {

struct VarkelAdsStore {
    std::optional<VarkelAdsData> icon;
    std::optional<VarkelAdsData> banner;
    std::optional<VarkelAdsData> square;
    std::optional<VarkelAdsData> adFullPortrait;
    std::optional<VarkelAdsData> adFullLandscape;
    std::optional<VarkelAdsData> videoPortrait;
    std::optional<VarkelAdsData> videoLandscape;

    // The slot's entry when it is set and its file exists.
    std::optional<VarkelAdsData> GetIconAd() const { return Available(icon); }
    std::optional<VarkelAdsData> GetBannerAd() const { return Available(banner); }
    std::optional<VarkelAdsData> GetSquareAd() const { return Available(square); }
    // By the current orientation, whichever of the two slots is asked for.
    std::optional<VarkelAdsData> GetInterstitialAd() const;
    std::optional<VarkelAdsData> GetVideoAd() const;
    std::optional<VarkelAdsData> GetAdsData(int type) const;
    // Empties exactly that slot (4 to 7 are not mapped by orientation).
    void ResetAds(int type);
    // The item's entry into the slot of its type; a type outside 1 to 7 is dropped.
    void UpdateAdsData(const Campaign& campaign, const AdsItem& item, const std::filesystem::path& adsFolder);
    std::optional<VarkelAdsData>* Slot(int type);

private:
    static std::optional<VarkelAdsData> Available(const std::optional<VarkelAdsData>& e) {
        return e && e->IsAdsAvaiable() ? e : std::nullopt;
    }
};

JAMBRY_JSON_RECORD(VarkelAdsStore, icon, banner, square, adFullPortrait, adFullLandscape, videoPortrait, videoLandscape)

}  // namespace jambry
