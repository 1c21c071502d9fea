/*
 * Cooks one batch per start and offers it to the station's shown plates. FillIngredent, called by
 * OnSelect or another caller, moves the state from Standby to Working; Update then counts
 * timeRemain down and calls Done. Depending on the hold trait, Done either runs HandOver in the
 * same frame or parks the station in Completed, from where a later Update runs it. HandOver
 * returns the state to Standby, which lets the next batch start. Start has to run first, because
 * it sets the state, the work time and the clock.
 */
#include "stations/BatchMachine.h"

#include "core/ItemType.h"
#include "engine/Time.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

#include <string>

namespace jambry {

namespace {
constexpr float kBatchInstantCookTime = 0.06f;
constexpr float kShortHold = 0.1f;

bool Active(ItemType t) { return MachineDataSource::CheckItemActive(ItemId(t)); }
}  // namespace

int BatchMachine::StationLevel() const { return MachineDataSource::GetMachineLevel(id, ReadsEventData()); }

int BatchMachine::IngredientLevel(int ingredient) const {
    return MachineDataSource::GetIngredientLevel(ingredient, ReadsEventData());
}

void BatchMachine::SetCollider(bool on) {
    if (!traits_.managedCollider) return;
    if (auto* c = boxCollider2D.get()) c->SetEnabled(on);
}

void BatchMachine::HideClock() {
    if (auto* c = activeClock.get()) c->HideClock();
}

bool BatchMachine::HasEmptyPlate() const {
    // Missing and hidden plates do not count as empty, so a station with no shown plate returns
    // false.
    for (const auto& ref : plates)
        if (auto* p = ref.get(); p && p->gameObject()->activeInHierarchy() && !p->activeFood) return true;
    return false;
}

void BatchMachine::Start() {
    originScale = transform().localScale;
    if (traits_.managedCollider && !boxCollider2D) boxCollider2D = GetComponent<engine::TapArea>();
    // Read before the plates are shown, because the unit-count rule below depends on it.
    if (traits_.readsUnlock) isMachineUnlock = MachineDataSource::IsMachineUnlocked(id, false);
    workDuration = MachineDataSource::GetMachineWorkTime(id, ReadsEventData(), workDuration);
    state = MachineStates::Standby;
    engine::Vec3 at = clockPos ? clockPos->transform().position() : transform().position();
    at.z -= 1;
    activeClock = MachineClockController::Spawn(clockTemplate, at);

    const int level = StationLevel();
    // Decides by index, so plates appear from the front of the list: with ByLevel at level 2,
    // plates 0 and 1 show and plate 2 is hidden.
    auto show = [&](size_t i) {
        const int index = static_cast<int>(i);
        switch (traits_.plates) {
            case BatchTraits::Plates::ByLevelEverUnlocked:
                return index < level && MachineDataSource::IsMachineUnlockedAt(id, -1, false);
            case BatchTraits::Plates::ByLevel: return index < level;
            default: return isMachineUnlock && index < MachineDataSource::GetMachineCount(id, false);
        }
    };
    if (traits_.plates != BatchTraits::Plates::Untouched)
        for (size_t i = 0; i < plates.size(); ++i)
            if (auto* p = plates[i].get()) p->gameObject()->SetActive(show(i));
    ApplyStartupLook();
    animationController = GetComponent<MachineAnimationController>();
}

void BatchMachine::ApplyStartupLook() {
    if (auto* s = MachineDataSource::ByLevel(machineSprites, StationLevel()); s && machineSprite) machineSprite->sprite = *s;
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

bool BatchMachine::FillIngredent() {
    // A batch that cooks or waits for its hand-over refuses a new one.
    if (state != MachineStates::Standby) return false;
    state = MachineStates::Working;
    timeRemain = workDuration;
    if (Active(ItemType::Instant_Cook)) {
        // Both values change together so that the dial still runs from empty to full: 0.03 s left
        // of 0.06 gives 0.5.
        workDuration = timeRemain = kBatchInstantCookTime;
        engine::Vec3 at = transform().position();
        if (traits_.instantEffectRaised) at.z -= 1;
        StationFx::SpawnEffect(instantCookEffect, at);
    }
    OnFillAnimation();
    if (traits_.processSound) StationFx::PlaySfx(processSfx);
    if (traits_.makingSound) FoodMakingSound();
    SetCollider(false);
    return true;
}

void BatchMachine::OnDoneAnimation() {
    if (*traits_.doneAnimation) PlayAnim(traits_.doneAnimation, traits_.doneLoops);
}

void BatchMachine::Done() {
    if (traits_.makingSound) FoodCompletedSound();
    if (traits_.hold == BatchTraits::Hold::None) {
        HideClock();
        HandOver();
        return;
    }
    OnDoneAnimation();
    SetCollider(true);
    if (traits_.hold == BatchTraits::Hold::NextFrame || traits_.hold == BatchTraits::Hold::Skewers)
        StationFx::PlaySfx(completeSfx);
    // The skewers keep their clock until the hand-over, unless no dish can burn anyway.
    if (traits_.hold != BatchTraits::Hold::Skewers || Active(ItemType::Anti_OverCook)) HideClock();
    // The work countdown has run out, so timeRemain is free to time the hold that Update runs in
    // Completed.
    if (traits_.hold == BatchTraits::Hold::Short) timeRemain = kShortHold;
    state = MachineStates::Completed;
}

void BatchMachine::HandOver() {
    if (traits_.hold == BatchTraits::Hold::Skewers) HideClock();
    else StationFx::PlaySfx(completeSfx);
    if (traits_.hold == BatchTraits::Hold::None) OnIdleAnimation();
    // Plates that hold a dish refuse; a batch that finds every plate full is dropped.
    for (auto& ref : plates)
        if (auto* p = ref.get(); p && p->gameObject()->activeInHierarchy()) p->StoreCookedFood(foodId);
    if (traits_.hold != BatchTraits::Hold::None) OnIdleAnimation();
    state = MachineStates::Standby;
}

void BatchMachine::PauseAnimations() {
    if (auto* a = animationController.get()) a->Pause();
}

void BatchMachine::Update() {
    // Neither the work nor the hold countdown moves while the level is not playing.
    if (!isPlaying) {
        PauseAnimations();
        return;
    }
    switch (state) {
        case MachineStates::Working:
            timeRemain -= engine::Time::deltaTime();
            // A work time of 0 shows a full dial instead of dividing by zero, and the batch is
            // done in this same frame.
            if (auto* c = activeClock.get()) c->SetFillAmount(workDuration > 0 ? 1 - timeRemain / workDuration : 1.0f, true);
            if (timeRemain <= 0) Done();
            break;
        case MachineStates::Completed:
            // Only the Short hold waits: with 0.016 s frames, its 0.1 s runs out on the seventh.
            // The other kinds go on to the hand-over in their first Completed frame.
            if (traits_.hold == BatchTraits::Hold::Short) {
                timeRemain -= engine::Time::deltaTime();
                if (timeRemain > 0) break;
            }
            HandOver();
            break;
        default: break;
    }
}

void BatchMachine::OnSelect(int /*finger*/) {
    // Taps count only while the level plays, on an unlocked station started by a tap.
    if (!traits_.startedByTap || !isPlaying || !isMachineUnlock) return;
    if (traits_.tapNeedsEmptyPlate && !HasEmptyPlate()) return;
    StationFx::Pop(gameObject(), originScale, 1.05f, StationFx::Key("Machine", 101, true));
    // The result is ignored: a tap during a batch still pops the station but starts nothing.
    FillIngredent();
}

}  // namespace jambry
