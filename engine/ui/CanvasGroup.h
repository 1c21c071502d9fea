#pragma once
// Opacity and interaction switch for a UI subtree: alphas multiply down the tree; interactable false
// disables every selectable below (they still block taps); blocksRaycasts false lets taps through.
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the enabled groups on obj and its ancestors.
    static float EffectiveAlpha(const GameObject* obj);
    static bool Interactable(const GameObject* obj);
    static bool BlocksRaycasts(const GameObject* obj);
};

}  // namespace engine
