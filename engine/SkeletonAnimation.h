#pragma once
// A skeletal animation on an object, from "Animations/<skeletonDataAsset>.json" (animations with
// durations, loop flags and events; skins). No bones are drawn: the window shows the name of the
// animation on track 0. Advances in Update by the scaled delta (unscaled with unscaledTime) times
// the component's timeScale; AnimationState applies its own and each entry's time scale.
// An unknown animation name logs a warning and lasts 1 s.
#include "engine/AnimationState.h"
#include "engine/Component.h"

#include <memory>
#include <string>

namespace engine {

class SkeletonAnimation : public Component {
public:
    explicit SkeletonAnimation(std::string skeletonDataAsset = "");

    const std::string& skeletonDataAsset() const { return dataName_; }
    // Loads the data and clears the tracks; the skin goes back to the data's default skin.
    void SetSkeletonDataAsset(const std::string& name);

    AnimationState& state() { return *state_; }
    const AnimationState& state() const { return *state_; }

    // A skin the data does not list logs a warning and leaves the skin as it was (any name is
    // taken when the data lists no skins).
    void SetSkin(const std::string& name);
    const std::string& skinName() const { return skin_; }

    bool HasAnimation(const std::string& name) const { return state_->HasAnimation(name); }
    // The animation of the track's current entry ("" when the track is empty).
    std::string CurrentAnimationName(int track = 0) const;

    float timeScale = 1;
    bool unscaledTime = false;

    void Update() override;

private:
    std::string dataName_;
    std::string skin_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
