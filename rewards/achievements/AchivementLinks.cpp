/*
 * Installs handlers that carry level play's calls to the achievement controller. Each handler
 * looks the controller up when it fires, not when Link runs, so Link may come before the
 * controller exists; a call made while there is none is dropped, not kept for later.
 */
#include "rewards/achievements/AchivementLinks.h"

#include "core/AchivementController.h"
#include "kitchen/LevelSeams.h"

namespace jambry {

void AchivementLinks::Link() {
    auto& seams = LevelSeams::Get();
    seams.onCollectLike = [] {
        if (auto* a = AchivementController::Instance.get()) a->OnCollectLike();
    };
    seams.onDoCombo = [](int combo) {
        if (auto* a = AchivementController::Instance.get()) a->OnDoCombo(combo);
    };
    seams.onServeFood = [](int foodId) {
        if (auto* a = AchivementController::Instance.get()) a->OnServeFood(foodId);
    };
    seams.checkAchivementWinAllChapter = [](int chapter) {
        if (auto* a = AchivementController::Instance.get()) a->CheckAchivementWinAllChapter(chapter);
    };
    seams.onWinUseItems = [](const std::vector<int>& items) {
        if (auto* a = AchivementController::Instance.get()) a->OnWinUseItems(items);
    };
}

}  // namespace jambry
