#pragma once
// The upgrade suggestion before play: "Upgrade" opens the station tab of the detail panel (the
// ingredient tab when no station is within reach) and points at the station to upgrade;
// "Continue" presses play.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace jambry {

class UpgradeHelperController : public engine::Component {
public:
    static engine::Template Template();

    void Start() override;
    void OnClickUpgrade();
    void OnClickContinue();

private:
    void Close();
    engine::Routine Closing();
    bool closing_ = false;
};

}  // namespace jambry
