/*
 * Runs a station as a loop of three states: Standby looks for an empty plate, Working counts down
 * the cooking time and drives the clock, and Completed waits briefly before HandOver stores the
 * dish and returns to Standby. StartUp prepares the plates, clock and work time and tries the
 * first fill; after that Update starts each cycle through FillIngredent. The onePlate trait
 * decides whether a cycle serves the plate in plateIndex or all shown plates. timeRemain is shared
 * by the cooking and hand-over countdowns.
 */
#include "stations/AutoCycleMachine.h"

#include "core/ItemType.h"
#include "engine/Time.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

#include <string>

namespace jambry {

namespace {
constexpr float kInstantCookTime = 0.06f;
constexpr float kHandOverTime = 0.1f;
}  // namespace

int AutoCycleMachine::StationLevel() const { return MachineDataSource::GetMachineLevel(id, false); }

int AutoCycleMachine::IngredientLevel(int ingredient) const {
    return MachineDataSource::GetIngredientLevel(ingredient, false);
}

bool AutoCycleMachine::IsEmpty(const ServePlateController* plate) { return !plate->activeFood; }

// Writes plateIndex only when it finds a plate; a failed search returns NoPlate and leaves the
// earlier index in place.
int AutoCycleMachine::GetReadyMachine() {
    for (size_t i = 0; i < plates.size(); ++i) {
        auto* p = plates[i].get();
        if (p && p->gameObject()->activeInHierarchy() && IsEmpty(p)) {
            plateIndex = static_cast<int>(i);
            return plateIndex;
        }
    }
    return NoPlate;
}

bool AutoCycleMachine::HasEmptyPlate() const {
    for (const auto& ref : plates)
        if (auto* p = ref.get(); p && p->gameObject()->activeInHierarchy() && IsEmpty(p)) return true;
    return false;
}

void AutoCycleMachine::Start() { StartRoutine(StartUp()); }

engine::Routine AutoCycleMachine::StartUp() {
    isMachineUnlock = MachineDataSource::IsMachineUnlocked(id, false);
    if (traits_.onePlate) defaultKouchaPos = transform().localPosition;
    state = MachineStates::Standby;
    engine::Vec3 at = clockPos ? clockPos->transform().position() : transform().position();
    // One unit nearer the camera, so the clock is drawn in front of the station.
    at.z -= 1;
    activeClock = MachineClockController::Spawn(clockTemplate, at);
    // A locked station shows no plate, so it never cooks.
    const int count = MachineDataSource::GetMachineCount(id, false);
    for (size_t i = 0; i < plates.size(); ++i)
        if (auto* p = plates[i].get()) p->gameObject()->SetActive(isMachineUnlock && static_cast<int>(i) < count);
    workDuration = MachineDataSource::GetMachineWorkTime(id, false, workDuration);
    // The lower bound of 1 avoids dividing by zero at level 0. A work time of 6 seconds becomes 2
    // at level 3.
    if (traits_.workByLevel) workDuration /= static_cast<float>(std::max(1, StationLevel()));
    ApplyStartupLook();
    if (traits_.startWait > 0) co_await engine::WaitForSeconds(traits_.startWait);
    else co_await engine::NextFrame();
    // Update may already have begun a cycle during the wait; FillIngredent then refuses, because
    // the state is no longer Standby.
    StartUpFill();
}

// The first fill follows the per-frame rule: only an unlocked station with an empty plate starts.
bool AutoCycleMachine::StartUpFill() {
    if (!isMachineUnlock || !isPlaying) return false;
    if (traits_.onePlate ? GetReadyMachine() == NoPlate : !HasEmptyPlate()) return false;
    return FillIngredent();
}

void AutoCycleMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(StationLevel()));
}

void AutoCycleMachine::MoveToPlate(int a) {
    auto* p = plates[static_cast<size_t>(a)].get();
    if (p) transform().localPosition = p->transform().localPosition;
}

bool AutoCycleMachine::FillIngredent() {
    if (traits_.onePlate) {
        // The search also sets plateIndex, which MoveToPlate and later HandOver use.
        if (GetReadyMachine() == NoPlate || state != MachineStates::Standby) return false;
        MoveToPlate(plateIndex);
    } else if (state != MachineStates::Standby) {
        return false;
    }
    timeRemain = workDuration;
    if (MachineDataSource::CheckItemActive(ItemId(ItemType::Instant_Cook))) {
        // Both values change together so that the clock still runs from empty to full over the
        // shortened time.
        workDuration = timeRemain = kInstantCookTime;
        engine::Vec3 at = transform().position();
        if (traits_.instantEffectRaised) at.z -= 1;
        StationFx::SpawnEffect(instantCookEffect, at);
    }
    state = MachineStates::Working;
    OnFillAnimation();
    FoodMakingSound();
    return true;
}

void AutoCycleMachine::HandOver() {
    if (traits_.onePlate) {
        OnIdleAnimation();
        StationFx::PlaySfx(completeSfx);
        // The range check also rejects NoPlate in a station with fewer than ten plates.
        if (plateIndex >= 0 && plateIndex < static_cast<int>(plates.size()))
            if (auto* p = plates[static_cast<size_t>(plateIndex)].get()) p->StoreCookedFood(foodId);
    } else {
        if (!traits_.stopSoundAtDone) FoodCompletedSound();
        StationFx::PlaySfx(completeSfx);
        // Plates that already hold a dish refuse; a batch that finds them all full is lost.
        for (auto& ref : plates)
            if (auto* p = ref.get(); p && p->gameObject()->activeInHierarchy()) p->StoreCookedFood(foodId);
        OnIdleAnimation();
    }
    // The next cycle starts from Update on a later frame, if a plate is still empty.
    state = MachineStates::Standby;
}

void AutoCycleMachine::Update() {
    if (!isPlaying) {
        if (auto* a = animationController.get()) a->Pause();
        return;
    }
    const float dt = engine::Time::deltaTime();
    switch (state) {
        case MachineStates::Standby:
            OnStandbyFrame();
            if (traits_.onePlate) {
                // Back to the home place first; if a plate is empty, FillIngredent moves the
                // station to it in the same frame.
                transform().localPosition = defaultKouchaPos;
                if (GetReadyMachine() != NoPlate) FillIngredent();
            } else if (HasEmptyPlate()) {
                FillIngredent();
            }
            break;
        case MachineStates::Working:
            timeRemain -= dt;
            // The filled share of the clock: with 1 of 4 seconds left it is 1 - 1 / 4 = 0.75. A
            // work time of zero shows a full clock instead of dividing by it.
            if (auto* c = activeClock.get()) c->SetFillAmount(workDuration > 0 ? 1 - timeRemain / workDuration : 1.0f, true);
            if (timeRemain <= 0) {
                OnDoneAnimation();
                if (auto* c = activeClock.get()) c->HideClock();
                state = MachineStates::Completed;
                // The same timer now counts the short pause before the dish reaches the plate.
                timeRemain = kHandOverTime;
                if (traits_.stopSoundAtDone) FoodCompletedSound();
            }
            break;
        case MachineStates::Completed:
            timeRemain -= dt;
            if (timeRemain <= 0) HandOver();
            break;
        default: break;
    }
}

void AutoCycleMachine::OnSelect(int /*finger*/) {
    if (!traits_.onePlate || !isPlaying) return;
    auto* customers = customers_.Get();
    // Without a waiting customer for this dish the tap changes nothing, and a drink in progress
    // goes on.
    if (!customers || !customers->CheckFood(foodId)) return;
    for (auto& ref : plates) {
        auto* p = ref.get();
        if (!p || IsEmpty(p)) continue;
        // The plate lets its dish leave as a plate tap does, and is left empty.
        p->ServeFood();
        // The plate may keep its dish, so the sound plays only if it is now empty. Either way just
        // the first filled plate is tried.
        if (IsEmpty(p)) StationFx::PlaySfx(foodServeSfx);
        // A drink in progress is abandoned; the next frame starts again for the first empty plate.
        state = MachineStates::Standby;
        if (auto* c = activeClock.get()) c->HideClock();
        return;
    }
}

}  // namespace jambry
