#pragma once
// Engine internal: the tweens of one world, stepped in the frame's tween phase.
#include "engine/TweenCore.h"
#include "engine/World.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

class TweenManager : public WorldExtension, public FrameSystem {
public:
    explicit TweenManager(World& w);
    ~TweenManager() override;
    static TweenManager& Current() { return World::Current().Extension<TweenManager>(); }

    // A new tween waits for the next tween step.
    void Add(std::shared_ptr<TweenCore> c) { pending_.push_back(std::move(c)); }
    void Step() override;

    int Kill(const std::string& id, bool complete);
    int KillTarget(const GameObject* obj, bool complete);
    bool IsTweening(const std::string& id) const;
    void KillAll(bool complete);
    int ActiveCount() const;

private:
    template <class F>
    void ForEachLive(F&& f) const;

    World& world_;
    std::vector<std::shared_ptr<TweenCore>> active_;
    std::vector<std::shared_ptr<TweenCore>> pending_;
    // When the last step ended, with every target of active_ alive.
    TargetsUnchanged checked_{};
    bool targetsChecked_ = false;
};

}  // namespace engine::detail
