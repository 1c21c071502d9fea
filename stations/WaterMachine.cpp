/*
 * Runs a dispenser as a loop of Standby, Working and Completed. StartUp begins the first refill,
 * Update counts it down through AdvanceRefill, and a successful ServeFood returns to Standby and
 * refills at once. The protected steps are shared with WineMachine, which replaces Update and
 * ServeFood but keeps the same states.
 */
#include "stations/WaterMachine.h"

#include "core/ItemType.h"
#include "engine/Time.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

#include <string>

namespace jambry {

void WaterMachine::Start() {
    // Recorded before any pop can run, so PopStation has a true rest scale to return to.
    popScale_ = transform().localScale;
    StartRoutine(StartUp());
}

engine::Routine WaterMachine::StartUp() {
    workDuration = MachineDataSource::GetMachineWorkTime(id, isEvent, workDuration);
    animationController = GetComponent<MachineAnimationController>();
    state = MachineStates::Standby;
    engine::Vec3 at = clockPos ? clockPos->transform().position() : transform().position();
    at.z -= 1;
    activeClock = MachineClockController::Spawn(clockTemplate, at);
    if (auto* a = animationController.get())
        a->SetMachineSkin(std::to_string(MachineDataSource::GetIngredientLevel(foodId, isEvent)));
    // Hook for derived dispensers; it runs before the first refill, so what it sets is ready when
    // the first drink completes.
    ReadStartupData();
    co_await engine::NextFrame();
    FillIngredent();
}

// Starts only from Standby, so calling it during a refill or with a drink waiting changes nothing
// and returns false.
bool WaterMachine::StartRefill() {
    if (state != MachineStates::Standby) return false;
    timeRemain = workDuration;
    if (MachineDataSource::CheckItemActive(ItemId(ItemType::Instant_Cook))) {
        workDuration = timeRemain = 0.06f;
        engine::Vec3 at = transform().position();
        at.z -= 1;
        StationFx::SpawnEffect(instantCookEffect, at);
    }
    state = MachineStates::Working;
    PlayAnim("lv1");
    FoodMakingSound();
    return true;
}

bool WaterMachine::FillIngredent() { return StartRefill(); }

// Returns true once per refill, because the state has left Working by the next call. Update relies
// on this to play the completion sound a single time.
bool WaterMachine::AdvanceRefill() {
    if (state != MachineStates::Working) return false;
    timeRemain -= engine::Time::deltaTime();
    // With a workDuration of 4 and 1 s left the clock shows 0.75; a zero duration shows it full
    // instead of dividing by zero.
    if (auto* c = activeClock.get()) c->SetFillAmount(workDuration > 0 ? 1 - timeRemain / workDuration : 1.0f, true);
    if (timeRemain > 0) return false;
    if (auto* c = activeClock.get()) c->HideClock();
    state = MachineStates::Completed;
    FoodCompletedSound();
    return true;
}

void WaterMachine::SpawnAutoServeEffect() { StationFx::SpawnEffect(autoServeEffect, transform().position()); }

// From the scale the dispenser had at start, so quick serves never let it grow.
void WaterMachine::PopStation() { StationFx::Pop(gameObject(), popScale_, 1.05f, StationFx::Key("Machine", 101, true)); }

void WaterMachine::Update() {
    // Time is not advanced while play is stopped, so a refill resumes where it was.
    if (!isPlaying) {
        if (auto* a = animationController.get()) a->Pause();
        return;
    }
    if (AdvanceRefill()) {
        PlayAnim("lv4");
        StationFx::PlaySfx(completeSfx);
        // Ends the frame here, so the auto-serve booster can take the drink from the next frame on
        // at the earliest.
        return;
    }
    if (state == MachineStates::Completed && MachineDataSource::CheckItemActive(ItemId(ItemType::AutoServe)) &&
        ServeFood())
        SpawnAutoServeEffect();
}

// Every check that can fail comes before the state changes, so a failed serve leaves the drink
// ready and can simply be tried again.
bool WaterMachine::ServeFood() {
    if (!isPlaying || state != MachineStates::Completed) return false;
    auto* customers = customers_.Get();
    if (!customers || !customers->CheckFood(foodId)) return false;
    auto* pool = pool_.Get();
    Food* drink = pool ? pool->SpawnFoodById(foodId, coffeeSpawnPos ? coffeeSpawnPos.get() : gameObject()) : nullptr;
    if (!drink) return false;  // no drink of this id: it stays in the dispenser
    PopStation();
    // Must come before FillIngredent, which refuses to start from Completed.
    state = MachineStates::Standby;
    customers->ServeFood(drink);
    // The customer service gets the drink first; after this call it must not be used here.
    drink->DisposeFood();
    StationFx::PlaySfx(foodServeSfx);
    FillIngredent();
    return true;
}

}  // namespace jambry
