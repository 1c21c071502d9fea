#pragma once
// The Christmas event popup of the hub: ruby packs on sale from UTC day 331 of a year to day 5 of
// the next (once level 1-12 is played), an event button with a countdown to the end of that
// window, a first opening by itself in each run, and the daily reward popup after that first
// opening closes.
#include "core/UIView.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "rewards/christmas/ChristmasPackController.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class ChristmasEventController : public UIView {
public:
    // The popup opens by itself at the run's first hub in the event window (each run of the game
    // starts with true; the game's wiring sets it at start).
    inline static bool isFirstOpen = true;

    engine::Ref<engine::GameObject> eventBtn;
    engine::Ref<engine::GameObject> eventPanel;
    engine::Ref<engine::Text> eventBtnCountdown;
    engine::Ref<engine::Text> eventPanelCountDown;
    std::vector<engine::Ref<ChristmasPackController>> packControllers;
    engine::DateTime endDay;
    bool hasStartCountdown = false;

    // The daily reward after the first opening closes (set by the app; absent: nothing opens).
    inline static engine::Link<bool()> canClaimDailyReward{"ChristmasEventController::canClaimDailyReward", "rewards"};
    inline static engine::Link<void()> openDailyReward{"ChristmasEventController::openDailyReward", "rewards"};

    // Level 1-12 played and today's UTC day of the year below 6 or above 330.
    static bool IsEventActive();
    static bool InWindow(engine::DateTime utc);
    // The end of the window that holds utc: 6 January 00:00 UTC of the next year after day 330,
    // of the same year before day 6.
    static engine::DateTime WindowEnd(engine::DateTime utc);
    // "1d2h 5m"; nothing below 0.
    static std::string CountdownText(double seconds);

    void Start() override;
    void OnClickOpenPanel();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
    bool AllBought() const;

private:
    engine::Routine StartSequence();
    engine::Routine Countdown();
    engine::Routine AfterClose();
    bool open_ = false;
};

}  // namespace jambry
