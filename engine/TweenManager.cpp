#include "engine/TweenManager.h"

#include <algorithm>

namespace engine::detail {

TweenManager::TweenManager(World& w) : world_(w) { w.AddSystem(FramePhase::Tweens, this); }

TweenManager::~TweenManager() { world_.RemoveSystem(this); }

void TweenManager::Step() {
    // The tweens stepped last time, whose targets were all alive when that step ended.
    const size_t seen = active_.size();
    for (auto& c : pending_) active_.push_back(std::move(c));
    pending_.clear();
    const float scaled = world_.time().deltaTime;
    const float real = world_.time().unscaledDeltaTime;
    // While nothing is destroyed those targets need no look (each look is a line of its own).
    const bool unchanged = targetsChecked_ && checked_.Holds();
    const TargetsUnchanged now = TargetsUnchanged::Now(world_);
    bool gone = false;
    // Tweens made during this step wait in pending_ for the next one, so active_ stays as it is and
    // holds each core through its callbacks.
    const size_t n = active_.size();
    // A walk longer than the caches hold asks for the cores a few tweens ahead, and for the
    // transforms they write (their cores' lines arrived by then).
    constexpr size_t kPrefetchFrom = 4096, kAhead = 16, kAheadTransform = 8;
    const bool prefetch = n >= kPrefetchFrom;
    for (size_t i = 0; i < n; ++i) {
        if (prefetch && i + kAhead < n) {
            const TweenCore* ahead = active_[i + kAhead].get();
            __builtin_prefetch(&ahead->kind);
            __builtin_prefetch(&ahead->setTransform);
            if (Transform* tr = active_[i + kAheadTransform]->transform) __builtin_prefetch(tr, 1);
        }
        TweenCore& c = *active_[i];
        if (!c.killed && !c.nested) Advance(c, c.realtime ? real : scaled, unchanged && i < seen ? &now : nullptr);
        gone = gone || c.killed || c.nested;
    }
    if (gone) std::erase_if(active_, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; });
    // Every tween left was stepped, and so looked at (or vouched for) its target, since the counts.
    targetsChecked_ = now.Holds();
    checked_ = now;
}

template <class F>
void TweenManager::ForEachLive(F&& f) const {
    // Copies: killing may run callbacks that make or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> all;
    all.reserve(active_.size() + pending_.size());
    for (auto* list : {&active_, &pending_})
        for (auto& c : *list)
            if (!c->killed && !c->nested) all.push_back(c);
    for (auto& c : all)
        if (!c->killed && !c->nested) f(*c);
}

int TweenManager::Kill(const std::string& id, bool complete) {
    int n = 0;
    ForEachLive([&](TweenCore& c) {
        if (c.ext->id != id) return;
        KillCore(c, complete);
        ++n;
    });
    return n;
}

int TweenManager::KillTarget(const GameObject* obj, bool complete) {
    int n = 0;
    ForEachLive([&](TweenCore& c) {
        if (!c.hasTarget || c.ext->targetObject.get() != obj) return;
        KillCore(c, complete);
        ++n;
    });
    return n;
}

bool TweenManager::IsTweening(const std::string& id) const {
    bool found = false;
    ForEachLive([&](TweenCore& c) { found = found || (c.ext->id == id && !c.TargetDead()); });
    return found;
}

void TweenManager::KillAll(bool complete) {
    ForEachLive([&](TweenCore& c) { KillCore(c, complete); });
}

int TweenManager::ActiveCount() const {
    int n = 0;
    ForEachLive([&](TweenCore& c) { n += c.TargetDead() ? 0 : 1; });
    return n;
}

}  // namespace engine::detail
