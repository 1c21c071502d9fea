#pragma once
// A component that wants the timed animation events of the Animator or SkeletonAnimation on its own
// object derives from this too.
#include <string>

namespace engine {

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace engine
