#pragma once
// The ad policy: named ad slots with quotas and cool-downs (counters saved in "ads_data.dat"), the
// interstitial gate of the player's class, and the two show roads that hand interstitials and
// rewarded videos to the mediation wrapper. The game's sound is muted while an ad shows and comes
// back when the ad closes or fails. One live instance, kept across scene changes.
#include "ads/slots/AdsDataCollection.h"
#include "core/AdsFullCondition.h"
#include "core/AdsSetting.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace jambry {

class AdsController : public engine::Component {
public:
    static constexpr const char* kDataFile = "ads_data.dat";
    static constexpr float kTimeStampStart = -1000;
    static constexpr std::size_t kMaxFileBytes = 1u << 20;  // far above any set of slot counters

    inline static engine::Ref<AdsController> instance;
    static AdsController* Instance() { return instance.get(); }

    // ---- Slots
    // The rules in force; until InitAds runs, those set on the scene object.
    std::vector<AdsSetting> adsSettings;
    AdsDataCollection adsDataCollection;
    std::string dataPath;
    AdsFullCondition adsFullCondition;

    // ---- Gate (per run)
    int AdsFullConditionPauseCount = 0;
    int AdsFullConditionFailCount = 0;
    int AdsFullConditionWinCount = 0;
    float timeStamp = kTimeStampStart;
    int interstitialDisplayedCount = 0;
    std::optional<std::string> strShowInter;

    void Awake() override;

    // The rules and gate of the player's class, merged with the counters by slot name (not saved).
    void InitAds();
    bool CanShowAds(const std::string& adsName);
    void OnWatchAdsCompleted(const std::string& adsName);
    void ResetAdsCount(const std::string& adsName);
    int GetAdsCooldown(const std::string& adsName);
    AdsSetting GetAdsSettingByName(const std::string& name) const;
    void ShowNoInternet(engine::GameObject* parent, bool isMainMenu);
    // An unreadable file is kept aside as "ads_data.dat.bad" and the counters start afresh.
    void LoadAdsData();
    bool SaveAdsData();
    void ResetData();

    // type: 0 pause, 1 level end, 2 failure. Each call advances the gate's counters.
    bool CanShowIntersAds(int chap, int Level, int type);
    void ShowInterstitial(std::function<void()> onIntersAdsClosed, const std::string& namePlace);
    // Level 1-3 finished once and the device online; does not ask the mediation service.
    bool IsRewardVideoAdsReady() const;
    void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                         const std::string& namePlace, engine::GameObject* parent, bool isMainMenu);
    void ResetTimeStamp();

    // "now" of the slot counters: local wall-clock seconds since 2000-01-01.
    static double Now();

private:
    // Mutes the game's sound for an ad; the returned function puts it back as it was (once).
    static std::function<void()> MuteForAd();
    static void CountAndMilestone(const char* key, const char* fifth, const char* tenth);

    bool duplicate_ = false;
};

}  // namespace jambry
