/*
 * Climbs the parent links to tell which canvas is outermost.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (auto* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const GameObject* obj) {
    Canvas* found = nullptr;
    // No early exit: a higher canvas must replace a nearer one.
    for (auto* g = obj; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
