#pragma once
// One seat of the restaurant: the five slots where a customer's ordered dishes show, the order
// board with its animator, the heart and tick icons, and the patience bar.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

#include <string>
#include <vector>

namespace jambry {

class SeatController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> productsPos;  // five slots, left to right
    engine::Ref<engine::GameObject> spriteMask;
    engine::Ref<engine::GameObject> orderBoard;
    engine::Ref<engine::GameObject> heartIcon;
    engine::Ref<engine::GameObject> tickIcon;
    engine::Ref<engine::Animator> orderAnimator;
    std::vector<std::string> frontBars;  // above half, above a fifth, below
    engine::Ref<engine::SpriteRenderer> frontBar;

    void UpdateWaitBar(float fillAmount);
    void Play(const std::string& anim);
};

}  // namespace jambry
