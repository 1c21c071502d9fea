/*
 * Spawns the rule explanation when a message carries this trigger's condition at index 2, then
 * unregisters so that it listens no further.
 */
#include "kitchen/tutorials/ConditionTutorial.h"

#include "engine/Localization.h"
#include "kitchen/tutorials/ConditionTutorialPanelController.h"

namespace jambry {

void ConditionTutorial::Handle(const Message& message) {
    const auto type = IntAt(message, 2);
    if (!type || *type != condition) return;
    isCompleted = true;
    // A condition other than 1, 2 or 3 has no key, and its panel opens with an empty message.
    const char* key = *type == 1 ? "tut_burned_condidtion" : *type == 2 ? "tut_throw_condidtion"
                    : *type == 3 ? "tut_cus_leave_condition" : nullptr;
    ConditionTutorialPanelController::Spawn(overlay, key ? engine::Localization::Get(key) : std::string());
    UnRegister();
}

}  // namespace jambry
