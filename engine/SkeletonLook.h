#pragma once
// The picture of an object by the animation its skeleton (its own, else its parent's) plays, as no
// bones are drawn: while track 0 plays an animation named in `looks` (a looping one, or a one-off
// until it completes), the object's SpriteRenderer shows that picture; otherwise `rest`. An empty
// picture hides the renderer (a mood bubble over a customer, for example).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"

#include <map>
#include <string>

namespace engine {

class SkeletonLook : public Component {
public:
    std::map<std::string, std::string> looks;  // animation name: sprite
    std::string rest;                          // the sprite otherwise (the renderer's own at Awake)
    bool restHidden = false;                   // otherwise nothing shows

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<SkeletonAnimation> skeleton_;
    Ref<SpriteRenderer> picture_;
};

}  // namespace engine
