/*
 * Takes the child animator on enable, inactive children included, and plays states on it by name;
 * without an animator, Play does nothing.
 */
#include "kitchen/FoodAnimatorController.h"

#include "engine/GameObject.h"

namespace jambry {

void FoodAnimatorController::OnEnable() {
    if (auto* a = gameObject()->GetComponentInChildren<engine::Animator>(true)) anim = a;
}

void FoodAnimatorController::OnDisable() { Play("Idle"); }

void FoodAnimatorController::Play(const std::string& animationState) {
    if (auto* a = anim.get()) a->Play(animationState);
}

}  // namespace jambry
