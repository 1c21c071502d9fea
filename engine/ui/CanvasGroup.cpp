/*
 * Combines the enabled groups on an object and its ancestors: alphas multiply, and one false flag
 * turns the result false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const GameObject* obj, F&& f) {
    // Starts at obj itself; a null obj visits nothing, so callers return their initial 1 or true.
    for (auto* g = obj; g; g = g->parent())
        for (auto* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled()) f(*cg);
}
}  // namespace

// Nested alphas of 0.5 and 0.5 give 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1;
    ForEachGroup(obj, [&](const CanvasGroup& cg) { a *= cg.alpha; });
    return a;
}

bool CanvasGroup::Interactable(const GameObject* obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& cg) { on = on && cg.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& cg) { on = on && cg.blocksRaycasts; });
    return on;
}

}  // namespace engine
