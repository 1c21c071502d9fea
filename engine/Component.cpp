/*
 * Turns changes of a component's enabled flag into paired OnEnable and OnDisable calls, and passes
 * routine hosting and removal on to the current world. The flags shared with World and GameObject
 * decide whether a callback is due.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

static_assert(sizeof(Component) <= 32, "a component with no fields of its own is at most 32 bytes");

Component::Component() = default;

Component::~Component() {
    if (World::HasCurrent()) World::Current().OnComponentRemoved(this);
}

const std::string& Component::name() const { return gameObject()->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && tr_ && objectActive_; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (World::HasCurrent()) World::Current().NoteChange();
    // Until the component has awoken on an active object, only the flag is stored.
    if (!awoken_ || !objectActive_) return;
    if (on && !enableCalled_) {
        // Set before the callback, so a SetEnabled(false) inside OnEnable still triggers
        // OnDisable.
        enableCalled_ = true;
        if (!started_) {
            World::Current().QueueStart(this);
        }
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine r) { return World::Current().StartRoutine(this, std::move(r)); }

void Component::StopRoutine(RoutineHandle h) { World::Current().StopRoutine(h); }

void Component::StopAllRoutines() { World::Current().StopRoutinesOf(this); }

}  // namespace engine
