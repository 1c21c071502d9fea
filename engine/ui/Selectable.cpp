/*
 * Asks the CanvasGroup check last, and only when the control's own state allows interaction.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Interactable(gameObject());
}

}  // namespace engine
