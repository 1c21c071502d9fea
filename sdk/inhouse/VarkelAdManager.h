#pragma once
// Chooses, for each full-screen ad, between the in-house source and the other sources: it asks the
// ads service which to prefer and falls back to the other road. The other sources are the
// components below its object that are ad sources (the in-house one excepted), then those added.
// Main thread.
#include "engine/Component.h"
#include "engine/Object.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/varkel/IAdsInterface.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class VarkelAdManager : public engine::Component {
public:
    engine::Ref<AdInhouseController> adInhouseController;

    void Start() override;
    void AddAdOutHouseController(varkel::IAdsInterface* adController);
    // The other sources still alive, in the order they are asked.
    std::vector<varkel::IAdsInterface*> OutHouseSources() const;

    virtual bool IsRewardVideoAdsReady();
    virtual bool IsInterstitialReady();
    virtual bool CanShowAds(const std::string& adsName);
    virtual void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);
    virtual void ShowInterstitial(std::function<void()> OnShowCompleted, std::function<void()> onAdClosed);

    bool ShowInterstitialOutHouse(const std::function<void()>& OnShowCompleted, const std::function<void()>& onAdClosed);
    bool ShowInterstitialInHouse(const std::function<void()>& OnShowCompleted, const std::function<void()>& onAdClosed);
    bool ShowVideoAdsOutHouse(const std::function<void()>& onUserEarnedReward, const std::function<void()>& onAdClosed);
    bool ShowVideoAdsInHouse(const std::function<void()>& onUserEarnedReward, const std::function<void()>& onAdClosed);

protected:
    void BaseStart();

private:
    struct Source {
        varkel::IAdsInterface* source = nullptr;
        engine::Ref<engine::Object> owner;  // set when the source is an engine object
        bool owned = false;
    };
    std::vector<Source> adOutHouseController_;
};

}  // namespace jambry
