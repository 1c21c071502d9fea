/*
 * Runs the popup that offers an upgrade before play. Its two buttons lead either to an upgrade tab
 * of the detail panel or straight on to play. Both paths go through Close, which sets closing_
 * before starting the closing routine, so only the first tap on either button counts.
 */
#include "hub/helpers/UpgradeHelperController.h"

#include "engine/Animator.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/helpers/LevelSelectHelper.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/upgrades/MachineUpgradeController.h"

namespace jambry {

engine::Template UpgradeHelperController::Template() {
    return [](engine::GameObject* parent) {
        using B = HubPopupBuild;
        auto* root = B::PopupRoot(parent, "UpgradeHelper");
        auto* helper = root->AddComponent<UpgradeHelperController>();
        LevelSelectHelper::BuildPopup(
            root, B::Loc("helper_upgrade_title", "Get stronger!"), "helper_upgrade",
            B::Loc("helper_upgrade_text", "An upgrade is within reach. Upgrade before you play?"),
            {"UpgradeBtn", B::Loc("helper_upgrade_button", "Upgrade"), B::Call(helper, &UpgradeHelperController::OnClickUpgrade)},
            {"ContinueBtn", B::Loc("helper_continue", "Play"), B::Call(helper, &UpgradeHelperController::OnClickContinue)});
        return root;
    };
}

void UpgradeHelperController::Start() {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Appear");
}

void UpgradeHelperController::OnClickUpgrade() {
    if (closing_) return;
    if (auto* detail = DetailPanelController::detailPanelController.get()) {
        // Tested again at the tap, so the tab follows the current gold and rubies. Stations come
        // first; the ingredient tab is the fallback without a check of its own.
        if (LevelSelectHelper::CanUpgradeMachine()) {
            detail->OnClickMachineUpgrade();
            // The new station tab points at the station to upgrade once it has set up.
            if (auto* tab = detail->activeMachineUpgrade.get()) tab->showUpgradeHelperOnStart = true;
        } else {
            detail->OnClickIngredientUpgrade();
        }
    }
    Close();
}

void UpgradeHelperController::OnClickContinue() {
    if (closing_) return;
    // Closing waits 0.2 s before hiding the popup, so the popup object still exists when play is
    // pressed below.
    Close();
    if (auto* map = LevelSelectorController::Instance()) map->OnClickPlay();
}

void UpgradeHelperController::Close() {
    closing_ = true;
    StartRoutine(Closing());
}

engine::Routine UpgradeHelperController::Closing() {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Disappear");
    co_await engine::WaitForSeconds(0.2f);
    // Hidden as soon as the animation time is over, while the object itself lives another 0.15 s
    // before it is destroyed.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject(), 0.15f);
}

}  // namespace jambry
