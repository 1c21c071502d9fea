#pragma once
// The toaster's step of the upgrade-tools lesson, opened by the station tab while level 1-6 is next
// and the toaster (the tab's first station) is at level 1 with its upgrade affordable: tap the
// toaster, then Upgrade, which upgrades it for free. When the coffee machine's step qualifies too
// it follows. It leaves the back key as it found it.
#include "hub/tutorials/UpgradeToolStep.h"

namespace jambry {

class BreadMachineUpgradeTutorial : public UpgradeToolStep {
public:
    static constexpr int MachineId = 110;  // the toaster of restaurant 1
    static constexpr int ButtonIndex = 0;

    engine::Template plateUpgradeTut;
    bool canSpawnPlateTut = false;

    static engine::Template Template();
    // A copy under parent (the top of the scene when null).
    static BreadMachineUpgradeTutorial* Spawn(const engine::Template& overlay, engine::Vec3 upgradeBtnPos,
                                              engine::GameObject* parent, bool canSpawnPlateTut);
    void Init(engine::Vec3 upgradeBtnPos, bool canSpawnPlateTut);
    void Start() override;

protected:
    const char* StationParameter() const override { return "110"; }
    void Next() override;
};

}  // namespace jambry
