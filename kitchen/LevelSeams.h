#pragma once
// Entry points that level play calls but that layers above it provide: the analytics and in-house
// event reports, the achievement counters, the interstitial gate and the ad-slot counters. Each is
// a replaceable function, set by the layer that owns the service (or by the app); the defaults log
// the call (the reports go to the analytics service directly; the achievement counters, called on
// every serve, log their first call in a run) and the ad gate answers "no ad", so a level runs from
// start to end without them and a missing link shows in the log. The rewarded video goes through PopupLinks.
#include "engine/GameObject.h"
#include "sdk/ISdkEventSink.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

struct LevelSeams {
    // ---- Reports ----
    std::function<void(const std::string& levelString)> logEventLevelStart;
    std::function<void(const std::string& levelString)> logEventLevelEnd;
    std::function<void(int chapter, int id, LevelTrackingStatus status, int duration)> levelLog;
    std::function<void(const std::string& name, const std::string& value)> setProperty;
    // Analytics: a booster in use (item name, level string); an action with one integer parameter;
    // a virtual-currency spend.
    std::function<void(const std::string& itemName, const std::string& level)> logEventBooster;
    std::function<void(const std::string& acName, const std::string& popupName, int item)> logEventAction;
    std::function<void(int value, const std::string& spend, const std::string& actionName)> logEventSpend;
    // In-house log: a resource spent (highest passed level, currency or item, source, amount); an
    // interstitial seen (highest passed level, placement).
    std::function<void(int level, const std::string& currency, const std::string& source, int amount)>
        logResourceSpend;
    std::function<void(int level, const std::string& adWhere)> adsLogInterstitial;
    // A funnel step of the in-house log (funnel, priority, action).
    std::function<void(const std::string& funnel, int priority, const std::string& action)> funnelLog;

    // ---- Achievement counters ----
    std::function<void()> onCollectLike;
    std::function<void(int combo)> onDoCombo;
    std::function<void(int foodId)> onServeFood;
    std::function<void(int chapter)> checkAchivementWinAllChapter;
    std::function<void(const std::vector<int>& items)> onWinUseItems;

    // ---- Ad policy ----
    // The interstitial gate for this level and kind (0 pause, 1 win, 2 fail).
    std::function<bool(int chapter, int level, int type)> canShowIntersAds;
    // Shows an interstitial; onClosed runs when it closes (or at once when none shows).
    std::function<void(std::function<void()> onClosed, const std::string& namePlace)> showInterstitial;
    // Whether the rewarded-ad slot may show now.
    std::function<bool(const std::string& adsName)> canShowAds;
    // Restarts the interstitial gate's clock.
    std::function<void()> resetTimeStamp;

    // ---- The season pass ----
    // Whether the season pass counts this win (preferences and the pass settings).
    std::function<bool()> seasonPassActive;

    // ---- The shop ----
    // The in-level ruby popup the booster popups open when rubies are short; empty: none.
    engine::Template buyRubyPanel;

    // The seams of the current run.
    static LevelSeams& Get();
    // Back to the defaults.
    static void Reset();
    static LevelSeams Defaults();
};

}  // namespace jambry
