#pragma once
// Named animator states on a dish or an ordered-dish icon ("FoodAppear", "Idle"). Taken again
// whenever the component is enabled; a dish or icon going back to its pool returns to "Idle".
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace jambry {

class FoodAnimatorController : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    void Play(const std::string& animationState);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace jambry
