/*
 * Fills the shared upgrade tab with ingredient data by passing its queries to the data controller.
 * Without a controller the answers are fixed: locked, level 1, cost and experience 0, recommended
 * id -1 and an empty id list. FillValues writes the texts of one ingredient, and OnUpgradeTap
 * animates the button.
 */
#include "hub/upgrades/IngredientUpgradeController.h"

#include "core/DataController.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "hub/popups/HubPopupBuild.h"

#include <fmt/format.h>

namespace jambry {


bool IngredientUpgradeController::IsItemUnlocked(int id) { return Data() && Data()->IsIngredientUnlocked(id, -1); }
int IngredientUpgradeController::ItemLevel(int id) const { return Data() ? Data()->GetIngredientLevel(id) : 1; }
// Reads gameData directly, where ItemLevel goes through the data controller's own level query.
int IngredientUpgradeController::StoredLevel(int id) const {
    return Data() ? Data()->gameData.GetIngredientState(id) : 1;
}
void IngredientUpgradeController::SetStoredLevel(int id, int level) {
    if (Data()) Data()->SetIngredientLevel(id, level);
}
int IngredientUpgradeController::Price(int id) const { return Data() ? Data()->GetIngredientUpgradeCost(id) : 0; }
int IngredientUpgradeController::Exp(int id) const { return Data() ? Data()->GetIngredientRewardExp(id) : 0; }
int IngredientUpgradeController::RecommendId() const {
    return Data() ? Data()->GetRecommendIngredientUpgradeId() : -1;
}

// Keeps the restaurant's own order; without a current restaurant the list is empty.
std::vector<int> IngredientUpgradeController::ItemIds() const {
    std::vector<int> ids;
    if (auto* r = Data() ? Data()->CurrentRestaurant() : nullptr)
        for (const auto& i : r->ingredients) ids.push_back(i.id);
    return ids;
}

std::string IngredientUpgradeController::LockedMessage() const {
    return HubPopupBuild::Loc("unlock_ingredient_panel_message", "Continue playing to unlock this ingredient");
}

void IngredientUpgradeController::FillValues(int id, int level) {
    auto* dc = Data();
    if (!dc) return;
    if (auto* t = itemName.get()) {
        std::string name = dc->GetIngredientName(id);
        // In chapter 2 the name "Ice Cream" gives "res2_Ice Cream", and erasing the spaces makes
        // the key "res2_IceCream"; the name itself keeps its space and is passed as the fallback
        // text.
        std::string key = fmt::format("res{}_{}", dc->currentChapter, name);
        std::erase(key, ' ');
        t->text = HubPopupBuild::Loc(key, name);
    }
    if (auto* t = currentValue.get()) t->text = std::to_string(dc->GetIngredientValue(id));
    if (auto* t = upgradedValue.get()) {
        t->text = std::to_string(dc->GetIngredientUpgradeValue(id));
        // Set both ways on each call, so a text hidden for an item at level 3 comes back for one
        // at level 1 or 2.
        t->gameObject()->SetActive(level < 3);
    }
}

void IngredientUpgradeController::OnUpgradeTap() {
    auto* btn = upgradeBtn ? upgradeBtn->gameObject() : nullptr;
    if (!btn) return;
    using engine::Tweens;
    // Three steps of 0.1 s: up to 1.2, down to 0.95 and back to 1, so the button is at its normal
    // size again after 0.3 s.
    Tweens::Sequence()
        .Append(Tweens::Scale(btn, engine::Vec3{1.2f, 1.2f, 1}, 0.1f).SetEase(engine::Ease::OutQuint))
        .Append(Tweens::Scale(btn, engine::Vec3{0.95f, 0.95f, 1}, 0.1f).SetEase(engine::Ease::InOutQuint))
        .Append(Tweens::Scale(btn, engine::Vec3{1, 1, 1}, 0.1f).SetEase(engine::Ease::InQuint))
        .SetTarget(btn)
        .SetId("UpgradeBtn" + std::to_string(engine::Time::time()));
}

}  // namespace jambry
