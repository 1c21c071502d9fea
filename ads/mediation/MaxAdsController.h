/*
 * Supplies the answers that the base ad cycle asks of its subclass: unit ids, target level and
 * three empty strings for group, subgroup and user type. Awake must run first, as it fills the ids
 * those getters return.
 */
#pragma once
// The game's mediation wrapper: the one live instance reads its ad units ("Reward", "Inter") from
// the SDK settings and gives the revenue sinks the player's target level.
#include "ads/mediation/BaseMaxAdsController.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace jambry {

class MaxAdsController : public BaseMaxAdsController {
public:
    inline static engine::Ref<MaxAdsController> instance;
    static MaxAdsController* Instance() { return instance.get(); }

    // Empty until Awake finds the unit in the settings; the banner calls do nothing while theirs
    // is empty.
    std::string AD_REWARD_UNIT_ID;
    std::string AD_FULL_UNIT_ID;
    std::string AD_BANNER_UNIT_ID;

    void Awake() override;
    void Start() override;
    void Update() override;

    std::string GetRewardVideoAdUnitId() override { return AD_REWARD_UNIT_ID; }
    std::string GetInterstitialAdUnitId() override { return AD_FULL_UNIT_ID; }
    std::string GetTargetLevel() override;
    std::string GetGroup() override { return {}; }
    std::string GetSubGroup() override { return {}; }
    std::string GetUserType() override { return {}; }

    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo) override;
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo) override;

    virtual void ShowBanner();
    virtual void HideBanner();
    // These overloads ignore nameStr. Declaring them hides the base calls of the same name, so the
    // using lines below bring those back for callers without a name.
    void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                      const std::string& nameStr);
    void ShowInterstitial(std::function<void()> onAdClosed, const std::string& nameStr);
    using BaseMaxAdsController::ShowInterstitial;
    using BaseMaxAdsController::ShowVideoAds;

private:
    bool duplicate_ = false;
};

}  // namespace jambry
