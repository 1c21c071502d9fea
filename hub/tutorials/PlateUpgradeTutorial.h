#pragma once
// The coffee machine's step of the upgrade-tools lesson (the tab's second station), after the
// toaster's or on its own: a second after it opens the station is selected and the pointer shows on
// it; tap it, then Upgrade, which upgrades it for free; then the pointer at the level list follows.
// It holds the back key until its Upgrade tap.
#include "hub/tutorials/UpgradeToolStep.h"

namespace jambry {

class PlateUpgradeTutorial : public UpgradeToolStep {
public:
    static constexpr int MachineId = 100;  // the serving plates of restaurant 1
    static constexpr int ButtonIndex = 1;
    static constexpr float SelectDelay = 1.0f;  // real time

    engine::Template backToSelectLevelTutorial;

    static engine::Template Template();
    static PlateUpgradeTutorial* Spawn(const engine::Template& overlay, engine::Vec3 upgradeBtnPos, engine::GameObject* parent);
    void Init(engine::Vec3 upgradeBtnPos);

protected:
    const char* StationParameter() const override { return "100"; }
    void BeforeUpgrade() override;
    void Next() override;

private:
    engine::Routine SelectStation();
};

}  // namespace jambry
