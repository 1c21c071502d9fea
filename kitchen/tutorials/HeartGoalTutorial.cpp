/*
 * Opens the heart explanation at the position in the message's first argument; without one the
 * trigger stays registered and uncompleted.
 */
#include "kitchen/tutorials/HeartGoalTutorial.h"

#include "kitchen/tutorials/HeartTutorialPanel.h"

namespace jambry {

void HeartGoalTutorial::Handle(const Message& message) {
    const auto at = PositionAt(message, 0);
    if (!at) return;
    LockBack();
    isCompleted = true;
    HeartTutorialPanel::Spawn(overlay, *at);
    UnRegister();
}

}  // namespace jambry
