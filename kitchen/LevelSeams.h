#pragma once
// Entry points that level play calls but that other parts of the game provide: the level panels
// (pause, continue offer, win, lose), the top-bar display of the level controller, the analytics
// and in-house event reports, the achievement counters and the in-level ice-cream booster. Each is
// a replaceable function; the defaults log the call (the reports go to the analytics service
// directly; the top-bar, achievement and ice-cream defaults, called every frame or every serve, log
// their first call in a run), so a level runs from start to end without them and a missing link
// shows in the log.
#include "core/UIType.h"
#include "core/UIView.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class CustomerController;
class GameController;

// Level status codes of the in-house level event.
enum class LevelTrackingStatus : int { start = 0, win = 1, lose = 2, quit = 3 };

struct LevelSeams {
    // ---- Panels ----
    std::function<void(GameController&)> openPausePanel;      // back key, app pause
    std::function<void(GameController&)> showAdsPause;        // the pause button
    std::function<void(GameController&, int itemId)> openContinueOffer;
    std::function<void(GameController&, int gold, int experience)> openWinPanel;
    std::function<void(GameController&, int goalCode, const std::string& progress, bool violated, int conditionIndex)>
        openLosePanel;

    // ---- Top-bar display of the level controller ----
    std::function<void(GameController&)> setupTopBar;
    std::function<void(GameController&)> displayGameLimit;
    std::function<void(GameController&)> scaleObjecttiveIcon;
    std::function<void(GameController&)> displayActiveIcon;
    std::function<void(GameController&)> delayFindObject;

    // ---- Reports ----
    std::function<void(const std::string& levelString)> logEventLevelStart;
    std::function<void(const std::string& levelString)> logEventLevelEnd;
    std::function<void(int chapter, int id, LevelTrackingStatus status, int duration)> levelLog;
    std::function<void(const std::string& name, const std::string& value)> setProperty;

    // ---- Achievement counters ----
    std::function<void()> onCollectLike;
    std::function<void(int combo)> onDoCombo;
    std::function<void(int foodId)> onServeFood;
    std::function<void(int chapter)> checkAchivementWinAllChapter;
    std::function<void(const std::vector<int>& items)> onWinUseItems;

    // ---- Boosters and the season pass ----
    // The ice cream for a customer below half patience; false when none was used.
    std::function<bool(CustomerController&)> canUseIceCreamToCustomer;
    // Whether the season pass counts this win (preferences and the pass settings).
    std::function<bool()> seasonPassActive;

    // The seams of the current run.
    static LevelSeams& Get();
    // Back to the defaults.
    static void Reset();
    static LevelSeams Defaults();
};

}  // namespace jambry
