#include "kitchen/tutorials/OverlayTurns.h"

#include "engine/World.h"
#include "kitchen/GoalsTarget.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "kitchen/tutorials/TutorialOverlay.h"

namespace jambry {

long long OverlayTurns::Ask() { return ++next_; }

bool OverlayTurns::MustWait(long long turn, const void* self) {
    if (GoalsTarget::Showing()) return true;
    for (auto* o : engine::FindObjectsOfType<TutorialOverlay>()) {
        if (o == self) continue;
        // One closing stays on the screen (and over the taps) until it has gone: a short while in
        // game time, which a freeze by the next one would stop.
        if (o->closed()) {
            if (o->gameObject()->activeInHierarchy()) return true;
            continue;
        }
        if (o->showing() || (o->waiting() && o->turn() < turn)) return true;
    }
    for (auto* t : engine::FindObjectsOfType<ScriptedTutorial>()) {
        if (t == self) continue;
        if (t->showing() || (t->waiting() && t->turn() < turn)) return true;
    }
    return false;
}

}  // namespace jambry
