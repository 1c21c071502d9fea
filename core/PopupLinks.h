#pragma once
// Calls from the game core's reward popup and energy counter into the layers above it: the
// analytics facades, the rewarded-video ads, the hub's fly-in effects and the energy shop. Each
// link is set by the layer that owns the service (or by the app); a link that is not set does
// nothing (the ad links answer "no video"), so the core runs alone in its own tests.
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace jambry {

class PopupLinks {
public:
    // ---- Analytics facades ----
    // Analytics earn event (value, currency, item name), sent by the facade 0.1 s later.
    inline static engine::Link<void(int value, const std::string& earn, const std::string& actionName)> logEventEarn{"PopupLinks::logEventEarn", "core"};
    // Analytics ad event (state, source).
    inline static engine::Link<void(const std::string& state, const std::string& adsName)> logEventAds{"PopupLinks::logEventAds", "core"};
    // In-house resource log of an earning (target level, currency, source detail, amount).
    inline static engine::Link<void(int targetLevel, const std::string& currency, const std::string& sourceDetail,
                                     int amount)>
        logResourceEarn{"PopupLinks::logResourceEarn", "core"};
    // In-house ad log of a rewarded view (target level, placement).
    inline static engine::Link<void(int targetLevel, const std::string& adWhere)> adsLogReward{"PopupLinks::adsLogReward", "core"};

    // ---- Rewarded video ----
    inline static engine::Link<bool()> isRewardVideoAdsReady{"PopupLinks::isRewardVideoAdsReady", "core"};
    // (on reward earned, on ad closed, placement, parent of the no-video warning, hub flag)
    inline static engine::Link<void(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                                     const std::string& namePlace, engine::GameObject* parent, bool isMainMenu)>
        showVideoReward{"PopupLinks::showVideoReward", "core"};
    inline static engine::Link<void(const std::string& adsName)> onWatchAdsCompleted{"PopupLinks::onWatchAdsCompleted", "core"};

    // ---- Hub ----
    // Display-only coin and gem flights from a world position.
    inline static engine::Link<void(engine::Vec3 spawnPos, int total)> increaseCoin{"PopupLinks::increaseCoin", "core", "MainMenu"};
    inline static engine::Link<void(engine::Vec3 spawnPos, int total)> increaseGem{"PopupLinks::increaseGem", "core", "MainMenu"};
    // The hub's overlay canvas (parent of the no-video warning); null without a hub.
    inline static engine::Link<engine::GameObject*()> hubOverlayCanvas{"PopupLinks::hubOverlayCanvas", "core", "MainMenu"};
    // Opens the energy shop under parent; onBuy runs after energy was bought.
    inline static engine::Link<void(engine::GameObject* parent, std::function<void()> onBuy)> spawnEnergyPanel{"PopupLinks::spawnEnergyPanel", "core"};

    static bool RewardVideoReady() { return isRewardVideoAdsReady && isRewardVideoAdsReady(); }

    // Drops every link (tests).
    static void Clear() {
        logEventEarn = {};
        logEventAds = {};
        logResourceEarn = {};
        adsLogReward = {};
        isRewardVideoAdsReady = {};
        showVideoReward = {};
        onWatchAdsCompleted = {};
        increaseCoin = {};
        increaseGem = {};
        hubOverlayCanvas = {};
        spawnEnergyPanel = {};
    }
};

}  // namespace jambry
