/*
 * Holds at most one dish, which enters through StoreCookedFood and may be replaced by its merged
 * form in AddIngredient. It leaves through a tap or through the per-frame auto-serve, and both end
 * in ClearAfterServe. The shared state is activeFood: while it is empty, merging, tapping and
 * auto-serving do nothing. The tap area follows it, switched on when a dish is stored and off when
 * it leaves.
 */
#include "stations/ServePlateController.h"

#include "core/ItemType.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

namespace jambry {

void ServePlateController::TakeCollider() {
    if (!boxCollider2D) boxCollider2D = GetComponent<engine::TapArea>();
    SetCollider(false);
}

void ServePlateController::SetCollider(bool on) {
    if (auto* c = boxCollider2D.get()) c->SetEnabled(on);
}

void ServePlateController::SetCocktailPictures(bool shown) {
    if (auto* d = dish.get()) d->SetEnabled(shown);
    if (auto* g = imgTrcCoktail.get()) g->SetEnabled(shown);
}

void ServePlateController::Start() {
    TakeCollider();
    // Kept for Pulse, which passes it to the hop as the plate's resting place.
    originPosition = transform().localPosition;
    if (id == CocktailPlateId) {
        int level = MachineDataSource::GetIngredientLevel(CocktailPlateId, false);
        // ByLevel clamps the level: with 3 pictures, level 5 takes the third, and an empty list
        // keeps the scene's picture.
        if (auto* s = MachineDataSource::ByLevel(dishSprites, level); s && dish) dish->sprite = *s;
        if (auto* s = MachineDataSource::ByLevel(sprTrcCoktail, level); s && imgTrcCoktail) imgTrcCoktail->sprite = *s;
    } else {
        int level = MachineDataSource::GetMachineLevel(id, false);
        if (auto* s = MachineDataSource::ByLevel(dishSprites, level); s && dish) dish->sprite = *s;
    }
}

bool ServePlateController::StoreCookedFood(int foodId) {
    if (activeFood) return false;
    auto* pool = pool_.Get();
    Food* food = pool ? pool->SpawnFoodById(foodId, gameObject()) : nullptr;
    if (!food) return false;  // no dish of this id: the plate stays empty
    // Nothing on the plate changes before the spawn has succeeded, so a failed store leaves it
    // empty with its tap area off.
    SetCollider(true);
    activeFood = food;
    if (foodId == CocktailPlateId) SetCocktailPictures(false);
    food->PlayAnimation("FoodAppear");
    StationFx::PlaySfx(addIngredientSfx);
    idFood = foodId;
    return true;
}

bool ServePlateController::AddIngredient(int ingredientId) {
    auto* food = activeFood.get();
    if (!food) return false;
    Food* merged = food->MergeFood(ingredientId);
    if (!merged) return false;
    // The plate must follow the dish the merge returned, since later taps and merges go through
    // activeFood; a failed merge keeps the old dish.
    activeFood = merged;
    merged->PlayAnimation("FoodAppear");
    StationFx::PlaySfx(addIngredientSfx);
    return true;
}

// Call this only once the dish has left: it drops the reference without disposing of the dish, and
// idFood keeps the last id.
void ServePlateController::ClearAfterServe() {
    if (id == CocktailPlateId) SetCocktailPictures(true);
    SetCollider(false);
    StationFx::PlaySfx(foodServeSfx);
    activeFood.reset();
}

Food* ServePlateController::SpawnInSlot(const std::vector<engine::Ref<engine::GameObject>>& anchors, int anchor,
                                        int dishId) {
    // With 3 anchors, index -1 or 3 falls back to the plate, as does an unset anchor. The dish is
    // only returned; activeFood and the tap area stay untouched, so the caller must keep track of
    // it.
    engine::GameObject* at = anchor >= 0 && anchor < static_cast<int>(anchors.size())
                                 ? anchors[static_cast<size_t>(anchor)].get()
                                 : nullptr;
    auto* pool = pool_.Get();
    Food* dish = pool ? pool->SpawnFoodById(dishId, at ? at : gameObject()) : nullptr;
    if (dish) dish->PlayAnimation("FoodAppear");
    return dish;
}

void ServePlateController::ServeFood() {
    auto* food = activeFood.get();
    if (!food) return;
    // A refusal keeps both the dish and the tap area, so a further tap can still reach it.
    if (!food->OnClick()) return;
    ClearAfterServe();
}

void ServePlateController::OnSelect(int /*finger*/) { ServeFood(); }

void ServePlateController::PlateUpdate() {
    if (id == NoAutoServePlateId) return;
    if (!MachineDataSource::CheckItemActive(ItemId(ItemType::AutoServe))) return;
    auto* food = activeFood.get();
    if (!food) return;
    auto* customers = customers_.Get();
    if (!customers || !customers->CheckFood(food->FoodId())) return;
    // The customers receive the dish itself, so it is disposed of only after this call.
    customers->ServeFood(food);
    StationFx::SpawnEffect(autoServeEffect, transform().position());
    food->DisposeFood();
    ClearAfterServe();
}

void ServePlateController::Pulse() {
    StationFx::Hop(gameObject(), originPosition, StationFx::Key("ServePlate", 100, false));
}

}  // namespace jambry
