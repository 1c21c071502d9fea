/*
 * Decides which suggestion, if any, a player gets before a level, and builds the layout both
 * suggestion popups share. OpenHelperPanel asks the static checks in order of priority and
 * instantiates the matching template. The checks read the current restaurant, the player's
 * currencies and the item stock afresh on each call and answer false when that data is absent.
 */
#include "hub/helpers/LevelSelectHelper.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/popups/HubPopupBuild.h"

namespace jambry {

namespace {

// Some id of the list (the current restaurant's stations or ingredients) upgrades for less than
// the gold plus 20 per ruby; nothing before level 1-7 has been played.
template <class List, class Cost>
bool AnyWithinBudget(const List& items, Cost cost) {
    auto* dc = DataController::Instance.get();
    if (!dc || dc->GetLevelState(1, 7) < 1) return false;
    // Summed in 64 bits so that a large ruby count cannot overflow an int. With 150 gold and 10
    // rubies the budget is 350: a cost of 349 passes, 350 does not.
    const long long budget = static_cast<long long>(dc->Gold()) + 20LL * dc->Ruby();
    for (const auto& item : items)
        if (cost(*dc, item.id) < budget) return true;
    return false;
}

}  // namespace

bool LevelSelectHelper::CanUpgradeMachine() {
    auto* dc = DataController::Instance.get();
    const RestaurantData* r = dc ? dc->CurrentRestaurant() : nullptr;
    return r && AnyWithinBudget(r->machines, [](const DataController& d, int id) { return d.GetMachineUpgradeCost(id); });
}

bool LevelSelectHelper::CanUpgradeIngredients() {
    auto* dc = DataController::Instance.get();
    const RestaurantData* r = dc ? dc->CurrentRestaurant() : nullptr;
    return r &&
           AnyWithinBudget(r->ingredients, [](const DataController& d, int id) { return d.GetIngredientUpgradeCost(id); });
}

bool LevelSelectHelper::ShouldUseBoost() {
    auto* dc = DataController::Instance.get();
    auto* levels = LevelDataController::instance.get();
    if (!dc || !levels) return false;
    const int id = levels->GetRecommendItemId();
    // An id of 0 or below counts as no recommendation, so the stock is not asked for it.
    return id > 0 && dc->GetItemQuantity(id) > 0;
}

void LevelSelectHelper::OpenHelperPanel() {
    // Written before the choice, so the time is recorded even when no popup opens.
    engine::PlayerPrefs::SetFloat("helper_timestamp", static_cast<float>(DataController::NowUtc()));
    const engine::Template* which = nullptr;
    if (CanUpgradeMachine() || CanUpgradeIngredients())
        which = &upgradeHelperTemplate;
    else if (ShouldUseBoost())
        which = &itemHelperTemplate;
    // A null pointer means there is nothing to suggest, which is normal; a chosen but empty
    // template means this helper was not given that popup, which is logged.
    if (!which) return;
    if (!*which) {
        engine::Log::Warning("Level helper: no helper popup in this scene");
        return;
    }
    engine::Instantiate(*which, cameraCanvas ? cameraCanvas.get() : gameObject());
}

// Each Choice is taken by value so its callback can be moved into the button. The caller may keep
// the returned picture to change its sprite later, as the booster popup does.
engine::Image* LevelSelectHelper::BuildPopup(engine::GameObject* root, const std::string& title, const std::string& picture,
                                             const std::string& text, Choice action, Choice play) {
    using B = HubPopupBuild;
    auto* frame = B::Frame(root, "Frame", {820, 760});
    B::Label(frame, "Title", title, {0, 290}, {740, 100}, 56);
    auto* image = engine::UiBuild::AddImage(frame, "Picture", picture, {0, 90}, {220, 220});
    image->raycastTarget = false;
    B::Label(frame, "Text", text, {0, -90}, {740, 140}, 38);
    B::Button(frame, action.name, "btn_green", {-180, -270}, {320, 120}, action.label, std::move(action.onClick));
    B::Button(frame, play.name, "btn_blue", {180, -270}, {320, 120}, play.label, std::move(play.onClick));
    return image;
}

}  // namespace jambry
