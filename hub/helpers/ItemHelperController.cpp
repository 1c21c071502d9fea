/*
 * Builds the booster suggestion popup and runs it until it is destroyed. The template lays out the
 * popup through LevelSelectHelper::BuildPopup and keeps the returned picture, which Start then
 * matches to the level's recommended item. Both buttons do their work first and then go through
 * Close, whose closing_ flag makes further taps on either button do nothing while the popup
 * disappears.
 */
#include "hub/helpers/ItemHelperController.h"

#include "core/LevelDataController.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/helpers/LevelSelectHelper.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/popups/HubPopupBuild.h"

namespace jambry {

engine::Template ItemHelperController::Template() {
    return [](engine::GameObject* parent) {
        using B = HubPopupBuild;
        auto* root = B::PopupRoot(parent, "ItemHelper");
        auto* helper = root->AddComponent<ItemHelperController>();
        helper->itemIcons = {"helper_boosters", "booster_double_coin"};
        helper->itemImage = LevelSelectHelper::BuildPopup(
            root, B::Loc("helper_item_title", "Use a booster!"), helper->itemIcons[0],
            B::Loc("helper_item_text", "The recommended booster makes this level easier."),
            {"EquipBtn", B::Loc("helper_item_equip", "Equip"), B::Call(helper, &ItemHelperController::OnClickEquipAndContinue)},
            {"ContinueBtn", B::Loc("helper_continue", "Play"), B::Call(helper, &ItemHelperController::OnClickContinue)});
        return root;
    };
}

void ItemHelperController::Start() {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Appear");
    auto* levels = LevelDataController::instance.get();
    // Item 110000 takes the second picture; another id, or no level data at all, keeps the first.
    const bool coins = levels && levels->GetRecommendItemId() == 110000;
    if (auto* img = itemImage.get(); img && itemIcons.size() >= 2) img->sprite = itemIcons[coins ? 1 : 0];
}

void ItemHelperController::OnClickContinue() {
    if (closing_) return;
    if (auto* map = LevelSelectorController::Instance()) map->OnClickPlay();
    Close();
}

void ItemHelperController::OnClickEquipAndContinue() {
    if (closing_) return;
    // The popup holds no reference to a particular booster button, so it calls each one found in
    // the scene.
    for (auto* btn : engine::FindObjectsOfType<ItemBtnController>()) btn->ShowHelperHandTutorial();
    Close();
}

void ItemHelperController::Close() {
    closing_ = true;
    StartRoutine(Closing());
}

engine::Routine ItemHelperController::Closing() {
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play("Disappear");
    // Gives the "Disappear" animation 0.2 s before the object goes; closing_ stays set, so a tap
    // in that time has no effect.
    co_await engine::WaitForSeconds(0.2f);
    engine::Destroy(gameObject());
}

}  // namespace jambry
