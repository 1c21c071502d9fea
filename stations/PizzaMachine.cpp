/*
 * Bakes one pizza at a time, identified by activeFoodId, which the plate writes just before it
 * calls FillIngredent. The burn-timer base runs the cycle, and the overrides here add the pizza's
 * skin, the hand-over to a customer and the auto-serve attempt. A hand-over empties the oven only
 * once a customer wants the pizza and a dish was made.
 */
#include "stations/PizzaMachine.h"

#include "core/ItemType.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

#include <string>

namespace jambry {

void PizzaMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(StationLevel()));
}

bool PizzaMachine::FillIngredent() {
    // A busy oven refuses before the skin is touched, so the pizza already inside keeps its look.
    if (state != MachineStates::Standby) return false;
    int index = -1;
    for (size_t i = 0; i < cookableFoodIds.size(); ++i)
        if (cookableFoodIds[i] == activeFoodId) index = static_cast<int>(i);  // the last match wins
    if (index < 0) return false;
    // Skins are numbered from 1 in list order: a pizza found at index 2 gets skin "3".
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(index + 1));
    return BurnTimerMachine::FillIngredent();
}

bool PizzaMachine::HandOverDish() {
    auto* customers = customers_.Get();
    if (!customers || !customers->CheckFood(activeFoodId)) return false;
    auto* pool = pool_.Get();
    Food* pizza = pool ? pool->SpawnFoodById(activeFoodId, foodPos ? foodPos.get() : gameObject()) : nullptr;
    if (!pizza) return false;  // no dish to hand over: the pizza stays in the oven
    pizza->gameObject()->SetActive(false);
    customers->ServeFood(pizza);
    pizza->DisposeFood();
    state = MachineStates::Standby;
    OnEmptiedAnimation();
    HideClock();
    activeFoodId = 0;
    return true;
}

bool PizzaMachine::ServeFood() {
    bool left = BurnTimerMachine::ServeFood();
    // Stamped after the base call, so the base starts with the time of the previous attempt.
    clickTimeStamp = StationFx::Now();
    return left;
}

bool PizzaMachine::CompletedFrame() {
    if (!MachineDataSource::CheckItemActive(ItemId(ItemType::AutoServe))) return false;
    if (!ServeFood()) return false;
    StationFx::SpawnEffect(autoServeEffect, transform().position());
    return true;
}

void PizzaMachine::OnSelect(int finger) {
    if (!isPlaying) return;
    HideAntiOverCookEffect();
    BurnTimerMachine::OnSelect(finger);
}

}  // namespace jambry
