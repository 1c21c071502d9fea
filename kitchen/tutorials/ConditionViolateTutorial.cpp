/*
 * Reads a condition number at index 0 and a position at index 1, and spawns the overlay there if
 * both exist and the condition matches.
 */
#include "kitchen/tutorials/ConditionViolateTutorial.h"

#include "kitchen/tutorials/ConditionViolatePanelController.h"

namespace jambry {

void ConditionViolateTutorial::Handle(const Message& message) {
    const auto type = IntAt(message, 0);
    const auto at = PositionAt(message, 1);
    if (!type || !at || *type != condition) return;
    ConditionViolatePanelController::Spawn(overlay, *at);
    Log("tut_condition_violate", condition);
}

}  // namespace jambry
