/*
 * Supplies empty plates in repeated passes. Update starts DeliveryPass whenever none runs, and the
 * pass clears canServeFood at its end so that a later frame can start another.
 */
#include "stations/BurgerBunHolder.h"

#include "core/DataController.h"
#include "engine/Tween.h"
#include "stations/StationFx.h"

namespace jambry {

void BurgerBunHolder::Update() {
    if (canServeFood) return;
    // Set before the start, so a pass that finds no empty plate and ends without waiting can still
    // clear it.
    canServeFood = true;
    StartRoutine(DeliveryPass());
}

// A pass stopped with the object must not keep the holder busy for good.
void BurgerBunHolder::OnDisable() {
    BunMachine::OnDisable();
    canServeFood = false;
}

engine::Routine BurgerBunHolder::DeliveryPass() {
    auto* dc = DataController::Instance.get();
    const int level = dc ? dc->GetMachineLevel(id) : 1;
    for (int i = 0; i < level && i < static_cast<int>(plates.size()); ++i) {
        // Held as a Ref and checked again after the wait, because the plate may be destroyed
        // meanwhile.
        engine::Ref<ServePlateController> plate = plates[static_cast<size_t>(i)];
        if (!plate || plate->activeFood) continue;
        if (auto* pool = pool_.Get()) {
            if (Food* bun = pool->SpawnFoodById(foodId, gameObject())) {
                engine::Ref<Food> flying(bun);
                const engine::Vec3 to = plate->transform().position();
                bun->transform().SetPosition(transform().position());
                engine::Tweens::Move(bun->gameObject(), {to.x, to.y, -0.4f}, 0.3f)
                    .SetEase(engine::Ease::OutQuint)
                    .SetId(StationFx::Key("Holder", 101, true))
                    .OnComplete([flying] {
                        if (auto* f = flying.get()) f->DisposeFood();
                    });
            }
        }
        StationFx::PlaySfx(clickAudio);
        // Matches the 0.3 s flight, so the plate gets its bun as the flying one is disposed of;
        // without a pool the bun is stored all the same.
        co_await engine::WaitForSeconds(0.3f);
        if (auto* p = plate.get()) p->StoreCookedFood(foodId);
    }
    canServeFood = false;
}

}  // namespace jambry
