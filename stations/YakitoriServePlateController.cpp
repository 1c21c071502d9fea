#include "stations/YakitoriServePlateController.h"

#include "core/ItemType.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

#include <algorithm>

namespace jambry {

namespace {
constexpr int kMaxSkewers = 3;  // the row holds five anchors
}

int YakitoriServePlateController::AnchorFor(int level, int slot) {
    if (level <= 1) return 2;
    if (level == 2) return 2 * slot + 1;
    return 2 * slot;
}

void YakitoriServePlateController::Start() {
    isIngredientUnlocked = MachineDataSource::IsIngredientUnlocked(foodId, isEvent);
    gameObject()->SetActive(isIngredientUnlocked);
}

bool YakitoriServePlateController::StoreCookedFood(int dishId) {
    // A trial upgrade can read one level above the row's three places.
    const int level = std::clamp(MachineDataSource::GetMachineLevel(idMachine, false), 1, kMaxSkewers);
    if (static_cast<int>(YakiFoods.size()) < level) YakiFoods.resize(static_cast<size_t>(level));
    bool stored = false;
    for (int i = 0; i < level; ++i) {
        auto& slot = YakiFoods[static_cast<size_t>(i)];
        if (slot) continue;
        if (Food* skewer = SpawnInSlot(spawnPosition, AnchorFor(level, i), dishId)) {
            slot = skewer;
            stored = true;
        }
    }
    return stored;
}

void YakitoriServePlateController::ServeFood() {
    for (auto& slot : YakiFoods) {
        auto* skewer = slot.get();
        if (!skewer || !skewer->OnClick()) continue;
        StationFx::PlaySfx(foodServeSfx);
        slot.reset();
        return;
    }
}

// Hands over only a skewer somebody wants: the skewers before it are not tapped, so an unwanted
// one is never thrown away by the booster's repeated serves.
void YakitoriServePlateController::PlateUpdate() {
    if (!MachineDataSource::CheckItemActive(ItemId(ItemType::AutoServe))) return;
    auto* customers = customers_.Get();
    if (!customers) return;
    for (auto& slot : YakiFoods) {
        auto* skewer = slot.get();
        if (!skewer || !customers->CheckFood(skewer->FoodId())) continue;
        if (skewer->OnClick()) {
            StationFx::PlaySfx(foodServeSfx);
            slot.reset();
            StationFx::SpawnEffect(autoServeEffect, transform().position());
        }
        return;
    }
}

}  // namespace jambry
