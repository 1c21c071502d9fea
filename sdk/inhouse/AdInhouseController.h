#pragma once
// The SDK's own ad source: after every login it fetches the ads settings, loads one campaign per
// slot, downloads the media into "adinhouse" of the data folder, keeps the slot table under the
// preference "varkel_ads_inhouse", and shows an entry in a full-screen view, reporting every show.
// One per run (the first one started). Main thread.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "sdk/SdkEvent.h"
#include "sdk/inhouse/AdsConfig.h"
#include "sdk/inhouse/VarkelAdsStore.h"
#include "sdk/varkel/IAdsInterface.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class AdInhouseController : public engine::Component, public varkel::IAdsInterface {
public:
    static constexpr const char* keyData = "varkel_ads_inhouse";
    static constexpr const char* kFolder = "adinhouse";

    using OpenAd = std::function<void(const VarkelAdsData&)>;

    std::filesystem::path adsFolder;
    VarkelAdsStore adsStore;
    engine::Template landscapeVideoAdsTemplate;
    engine::Template verticalVideoAdsTemplate;
    engine::Template landscapeInterstitialAdsTemplate;
    engine::Template verticalInterstitialAdsTemplate;

    inline static SdkEvent<const VarkelAdsData&> OnAdClickEvent;
    inline static SdkEvent<const VarkelAdsData&> OnAdOpenedEvent;  // for subscribers; never raised here
    inline static SdkEvent<const VarkelAdsData&> OnAdCloseEvent;
    inline static SdkEvent<const VarkelAdsData&, const std::string&> OnAdOpenFailEvent;
    inline static SdkEvent<const std::string&> OnAdLoadFailEvent;

    static AdInhouseController* Instance() { return instance_.get(); }

    // Media over plain http only to loopback, and only when allowed (a local back end); every
    // other download must be https.
    static void SetAllowLoopbackHttp(bool on) { allowLoopbackHttp_ = on; }
    // Link schemes opened besides http and https (a store's own scheme, for one).
    static void SetExtraLinkSchemes(std::vector<std::string> schemes) { extraLinkSchemes_ = std::move(schemes); }
    static bool IsAllowedLink(const std::string& url);
    static bool IsAllowedMediaUrl(const std::string& url);

    AdInhouseController();
    ~AdInhouseController() override;
    void Start() override;

    void GetConfig();
    void OnConfig(const AdsConfig& config);
    void LoadVarkelAdsData();
    void SaveVarkelAdsData();
    void LoadAds(int type);
    void LoadIconAd() { LoadAds(1); }
    void LoadBannerAd() { LoadAds(2); }
    void DownloadFile(const AdsItem& ads, const std::filesystem::path& folderPath, std::function<void(const AdsItem&)> onComplete);
    std::optional<VarkelAdsData> GetAdsData(int type) const { return adsStore.GetAdsData(type); }
    static bool IsNetworkEnabled();
    bool IsBannerAdsReady() const;
    void ShowAd(int type, const OpenAd& onOpenAd);
    void ShowAd(const std::optional<VarkelAdsData>& adsData, const OpenAd& onOpenAd);
    void OnShowIconAd(const OpenAd& onOpenAd) { ShowAd(1, onOpenAd); }
    void OnShowBannderAd(const OpenAd& onOpenAd) { ShowAd(2, onOpenAd); }
    void OnShowSquareAd(const OpenAd& onOpenAd) { ShowAd(3, onOpenAd); }
    void OnShowInterstitialAd(const OpenAd& onOpenAd);
    void OnShowVideoAd(const OpenAd& onOpenAd);
    static bool IsLandScape();
    void OnClickAd(const VarkelAdsData& adsData);
    void OnCLoseAd(const VarkelAdsData& adsData);
    // Empties the folder once it holds limit files or more (and at least one).
    static void RemoveFile(const std::filesystem::path& folder, int limit);
    // The media name as a plain file name under the folder, or none.
    static std::optional<std::filesystem::path> MediaPath(const std::filesystem::path& folder, const std::string& name);

    // IAdsInterface
    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onAdClosed) override;

    static void ResetStatics();

private:
    engine::Routine Download(AdsItem ads, std::filesystem::path folderPath, std::function<void(const AdsItem&)> onComplete);

    inline static engine::Ref<AdInhouseController> instance_;
    inline static bool allowLoopbackHttp_ = false;
    inline static std::vector<std::string> extraLinkSchemes_;
    std::uint64_t loginSubscription_ = 0;
};

}  // namespace jambry
