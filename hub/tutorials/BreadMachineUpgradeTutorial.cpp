/*
 * Runs the toaster's step on the pages shared through UpgradeToolStep and can hand over to the
 * plate step. The template carries the plate step's template with it, so Next can spawn that step
 * from the copy's own fields. Those fields are filled by Spawn, which calls Init on a successful
 * copy.
 */
#include "hub/tutorials/BreadMachineUpgradeTutorial.h"

#include "hub/detail/DetailPanelController.h"
#include "hub/tutorials/PlateUpgradeTutorial.h"
#include "kitchen/tutorials/PointerPageBuilder.h"

namespace jambry {

engine::Template BreadMachineUpgradeTutorial::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "BreadMachineUpgradeTutorial");
        auto* step = root->AddComponent<BreadMachineUpgradeTutorial>();
        BuildPages(root, step, "tut_upgrade_pick_toaster");
        step->plateUpgradeTut = PlateUpgradeTutorial::Template();
        return root;
    };
}

BreadMachineUpgradeTutorial* BreadMachineUpgradeTutorial::Spawn(const engine::Template& overlay, engine::Vec3 upgradeBtnPos,
                                                                engine::GameObject* parent, bool canSpawnPlateTut) {
    auto* step = Copy<BreadMachineUpgradeTutorial>(overlay, parent, "toaster upgrade");
    if (step) step->Init(upgradeBtnPos, canSpawnPlateTut);
    return step;
}

void BreadMachineUpgradeTutorial::Init(engine::Vec3 pos, bool canSpawnPlate) {
    canSpawnPlateTut = canSpawnPlate;
    upgradeBtnPos = pos;
    PlaySound(popUpClip);
    Place(ButtonIndex);
}

void BreadMachineUpgradeTutorial::Start() { DetailPanelController::SetCanShowHand(false); }

void BreadMachineUpgradeTutorial::Next() {
    // The next step becomes a sibling under the same parent and reuses the same Upgrade button
    // position; without the flag the chain stops here.
    if (canSpawnPlateTut) PlateUpgradeTutorial::Spawn(plateUpgradeTut, upgradeBtnPos, gameObject()->parent());
}

}  // namespace jambry
