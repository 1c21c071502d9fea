#pragma once
// The lose popup of the weekly event restaurants: shows the strip of five level slots and offers a
// replay of the event level (one energy unit, unless unlimited energy runs) or the hub road, with
// an interstitial when the ad policy allows it. Event levels get no loss record.
#include "kitchen/panels/EventLevelStrip.h"
#include "kitchen/panels/LosePanelController.h"

namespace jambry {

class EventLosePanel : public LosePanelController {
public:
    EventLevelStrip strip;
    bool isClick = false;
    // The event panel's own flags, apart from those of the base class.
    bool isOnclickUpgrade = false;
    bool isCloseAds = false;

    // The arguments are not used.
    void Init(int objectiveType, const std::string& objectiveProgress, bool isConditionViolate,
              int conditionType) override;
    void OnClickReplay() override;
    void OnClickUpgrades();
    void OnClickUpgrade() override { OnClickUpgrades(); }
    void OnHide() override;
};

}  // namespace jambry
