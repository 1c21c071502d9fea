#pragma once
// The win popup of the weekly event restaurants: records the event level as finished at once,
// marks the ticket the hub grants for an event win, shows where the player stands in the event
// restaurant (a strip of five level slots) and leaves for the hub, with an interstitial when the
// ad policy allows it.
#include "kitchen/panels/EventLevelStrip.h"
#include "kitchen/panels/WinPanelController.h"

#include <string>

namespace jambry {

class EventWinPanelController : public WinPanelController {
public:
    EventLevelStrip strip;
    std::string nameplace = "event_win_panel";
    bool isLoadScene = false;

    // Both arguments are not used.
    void Init(int goldCollected, int xpReward) override;
    void OnClickContinues();
    void OnClickContinue() override { OnClickContinues(); }
    void OnHide() override;

protected:
    void LoadHub() override;
};

}  // namespace jambry
