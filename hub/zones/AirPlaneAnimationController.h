#pragma once
// The airplane over the far end of a zone's map: it idles, takes off and lands in a slow cycle
// while that end of the map is in view, and waits while the player scrolls.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace jambry {

class AirPlaneAnimationController : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    std::string currentAnim = "idle";
    float animDuration = 0;
    float animTimeStamp = 0;
    float originTimeScale = 1;
    bool isVisible = false;
    float timeStamp = 0;

    void Start() override;
    void Update() override;
    void OnScrollValueChange(engine::Vec2 value);
    void PlayAnimation(const std::string& anim, bool isLoop);
    void Pause();
    void Resume();
};

}  // namespace jambry
