/*
 * Runs one station step of the upgrade lesson on top of UpgradeToolStep, which handles the two
 * pages and their taps. Spawn locks the back key and Init places the rings; after a delay the
 * station is selected and its page shown. The base's Upgrade tap calls BeforeUpgrade, applies the
 * upgrade and then calls Next, which opens the following pointer and frees the key.
 */
#include "hub/tutorials/PlateUpgradeTutorial.h"

#include "hub/detail/DetailPanelController.h"
#include "hub/tutorials/BackToSelectLevelTutorial.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "kitchen/tutorials/PointerPageBuilder.h"

namespace jambry {

engine::Template PlateUpgradeTutorial::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "PlateUpgradeTutorial");
        auto* step = root->AddComponent<PlateUpgradeTutorial>();
        BuildPages(root, step, "tut_upgrade_pick_coffee");
        step->backToSelectLevelTutorial = BackToSelectLevelTutorial::Template();
        return root;
    };
}

PlateUpgradeTutorial* PlateUpgradeTutorial::Spawn(const engine::Template& overlay, engine::Vec3 upgradeBtnPos,
                                                  engine::GameObject* parent) {
    auto* step = Copy<PlateUpgradeTutorial>(overlay, parent, "coffee machine upgrade");
    if (!step) return nullptr;
    step->LockBack("coffee machine upgrade pointer");
    step->Init(upgradeBtnPos);
    return step;
}

void PlateUpgradeTutorial::Init(engine::Vec3 pos) {
    // Stored before Place, which reads it to put the ring on the Upgrade button.
    upgradeBtnPos = pos;
    PlaySound(popUpClip);
    Place(ButtonIndex);
    // Place turns the station page on; it goes off again here until SelectStation shows it.
    if (auto* p = clickMachinePanel.get()) p->SetActive(false);
    StartRoutine(SelectStation());
}

engine::Routine PlateUpgradeTutorial::SelectStation() {
    // Counted in real time, so a changed time scale does not stretch the wait.
    co_await engine::WaitForSecondsRealtime(SelectDelay);
    if (auto* p = clickMachinePanel.get()) p->SetActive(true);
    auto* page = Page();
    const auto index = static_cast<std::size_t>(ButtonIndex);
    if (page && index < page->buttons.size())
        if (auto* btn = page->buttons[index].get()) btn->OnSelect();
}

void PlateUpgradeTutorial::BeforeUpgrade() { DetailPanelController::SetCanShowHand(true); }

void PlateUpgradeTutorial::Next() {
    BackToSelectLevelTutorial::Spawn(backToSelectLevelTutorial);
    UnlockBack();
}

}  // namespace jambry
