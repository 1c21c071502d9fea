/*
 * Opens the ready-to-cook overlay when its chapter and level are announced in message arguments 3
 * and 4.
 */
#include "kitchen/tutorials/Level3ReadyCookingTutorial.h"

#include "core/DataController.h"
#include "kitchen/tutorials/ReadyCookingTutorial.h"

namespace jambry {

void Level3ReadyCookingTutorial::Handle(const Message& message) {
    const auto c = IntAt(message, 3);
    const auto l = IntAt(message, 4);
    if (!c || !l || *c != chapter || *l != level) return;
    auto* dc = DataController::Instance.get();
    // Fixed to chapter 3 level 1, whatever the fields hold; without a DataController the overlay
    // opens.
    if (dc && dc->GetLevelState(3, 1) > 0) return;
    LockBack();
    isCompleted = true;
    ReadyCookingTutorial::Spawn(overlay);
    UnRegister();
}

}  // namespace jambry
