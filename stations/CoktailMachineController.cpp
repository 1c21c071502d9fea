/*
 * Adds the look, the animation order and the plate positions to AutoCycleMachine. ShakeOrRot plays
 * "shake" once and then "rot" on later calls, with isShakeDone remembering which is due until
 * OnStandbyFrame clears it. The skeleton's own event can also start "rot". MoveToPlate takes its
 * coordinates from lists chosen by station level.
 */
#include "stations/CoktailMachineController.h"

#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"

#include <string>

namespace jambry {

namespace {
AutoCycleTraits CoktailTraits() {
    AutoCycleTraits t;
    t.onePlate = true;
    t.workByLevel = true;
    return t;
}

// Leaves out unchanged and returns false when the index is negative or past the end, so short
// lists are tolerated.
template <class T>
bool At(const std::vector<T>& v, int i, T& out) {
    if (i < 0 || i >= static_cast<int>(v.size())) return false;
    out = v[static_cast<size_t>(i)];
    return true;
}
}  // namespace

CoktailMachineController::CoktailMachineController() : AutoCycleMachine(CoktailTraits()) {}

void CoktailMachineController::Start() {
    AutoCycleMachine::Start();
    // The skeleton's "rot" event turns the shake into the stir.
    if (auto* s = GetComponent<engine::SkeletonAnimation>()) {
        // The handler holds a Ref rather than a bare pointer, so an event that arrives after the
        // station is gone does nothing.
        engine::Ref<CoktailMachineController> self(this);
        eventHandle_ = s->state().Event.Add([self](engine::TrackEntry&, const std::string& name) {
            if (auto* m = self.get(); m && name == "rot") m->PlayAnim("rot", true);
        });
    }
}

void CoktailMachineController::OnDisable() {
    // A handle of 0 means nothing is registered; clearing it below keeps a second disable from
    // removing the handler twice.
    if (eventHandle_)
        if (auto* s = GetComponent<engine::SkeletonAnimation>()) s->state().Event.Remove(eventHandle_);
    eventHandle_ = 0;
    AutoCycleMachine::OnDisable();
}

void CoktailMachineController::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin("LV" + std::to_string(StationLevel()));
}

// Level 2 mixes the sets: X and Y from the Lv1 lists, Z from coktailZPos. On false, out may be
// partly written, for example X found but Y missing, so callers must not use it.
bool CoktailMachineController::ShakePosition(int level, int a, engine::Vec3& out) const {
    switch (level) {
        case 1: return At(coktailXPosLv1, a, out.x) && At(coktailYPosLv1, a, out.y) && At(coktailZPosLv1, a, out.z);
        case 2: return At(coktailXPosLv1, a, out.x) && At(coktailYPosLv1, a, out.y) && At(coktailZPos, a, out.z);
        case 3: return At(coktailXPos, a, out.x) && At(coktailYPos, a, out.y) && At(coktailZPos, a, out.z);
        default: return false;
    }
}

void CoktailMachineController::MoveToPlate(int a) {
    engine::Vec3 at;
    // Without a full set of coordinates the station stays where it is.
    if (ShakePosition(StationLevel(), a, at)) transform().localPosition = at;
}

void CoktailMachineController::OnStandbyFrame() {
    const float dt = engine::Time::deltaTime();
    if (dt >= 0.01f) {
        isShakeDone = false;
        timeDone = dt;
    }
}

void CoktailMachineController::ShakeOrRot() {
    if (!isShakeDone) {
        if (auto* a = animationController.get()) a->PlayAnimation("shake", false, 1.0f);
        isShakeDone = true;
    } else {
        PlayAnim("rot", true);
    }
}

}  // namespace jambry
