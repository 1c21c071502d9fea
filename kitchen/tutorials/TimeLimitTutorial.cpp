/*
 * Opens the explanation panel when the message carries this trigger's limit code, then completes
 * the trigger.
 */
#include "kitchen/tutorials/TimeLimitTutorial.h"

#include "engine/Localization.h"
#include "kitchen/tutorials/ConditionTutorialPanelController.h"

namespace jambry {

void TimeLimitTutorial::Handle(const Message& message) {
    const auto type = IntAt(message, 1);
    // An absent or different code leaves the trigger registered for a later message.
    if (!type || *type != limit) return;
    LockBack();
    isCompleted = true;
    ConditionTutorialPanelController::Spawn(overlay, engine::Localization::Get("tut_time_limit"));
    Log("tut_limit_violate", limit);
    UnRegister();
}

}  // namespace jambry
