#pragma once
// Cross-promotion of the maker's other apps: at start-up the campaign list is fetched from the
// campaign server, cached in "ads_inhouse_data.dat" and each new or incomplete campaign's media are
// downloaded into their own folder, one at a time. The icon, full-screen picture and video views
// show cached media; every show and tap-through is reported to the server.
#include "ads/mediation/IAdsInterface.h"
#include "ads/promo/AdsCampaignCollection.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class TindroAdsController : public engine::Component, public IAdsInterface {
public:
    static constexpr const char* kDataFile = "ads_inhouse_data.dat";
    static constexpr std::size_t kMaxListBytes = 1u << 20;
    static constexpr std::size_t kMaxMediaBytes = 64u << 20;

    inline static engine::Ref<TindroAdsController> instance;
    static TindroAdsController* Instance() { return instance.get(); }
    // Replaces the settings' server address (the app points it at --backend).
    inline static std::optional<std::string> serverOverride;

    std::string appKey;      // a secret: never logged
    std::string serverBase;  // no trailing slash
    engine::Template landscapeVideo, portraitVideo, landscapeInterstitial, portraitInterstitial;
    AdsCampaignCollection campaigns;
    std::string dataPath;
    bool canShowRewardOffline = true;
    // The start-up fetch and downloads have ended (tests).
    bool startupDone = false;

    void Awake() override;
    void Start() override;

    bool IsVideoRewardAdsReady() override;
    // Media are fetched at start-up: the two loads are not supported and only log.
    void LoadRewardedVideo() override;
    void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onClose) override;

    // The cached media of that kind, each given its campaign's link and id.
    std::vector<AdsElement> GetAdsElementWithType(const std::string& type) const;
    // One show (act 1) or tap-through (act 2) report; the reply is not read.
    void UpdateAdsCampaign(const std::string& campId, int act, int type);
    bool SaveData();
    void LoadData();
    // 1 on Android, 2 elsewhere.
    static int Os() { return 2; }
    // Picks one element at random (nullopt for none).
    static std::optional<AdsElement> PickOne(const std::vector<AdsElement>& elements);

private:
    engine::Routine StartUp();
    std::vector<AdsElement> Candidates(const char* first, const char* second) const;
};

}  // namespace jambry
