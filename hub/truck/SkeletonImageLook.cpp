/*
 * Awake caches the two components, then LateUpdate asks Wanted for a sprite and writes it only
 * when it is non-empty and differs from the one shown.
 */
#include "hub/truck/SkeletonImageLook.h"

namespace jambry {

void SkeletonImageLook::Awake() {
    skeleton_ = GetComponent<engine::SkeletonAnimation>();
    image_ = GetComponent<engine::Image>();
    if (rest.empty())
        if (auto* img = image_.get()) rest = img->sprite;
}

const std::string& SkeletonImageLook::Wanted() const {
    auto* skeleton = skeleton_.get();
    if (!skeleton) return rest;
    // A completed one-off can still be the current entry, so completion is tested; a looping entry
    // counts regardless.
    if (const engine::TrackEntry* e = skeleton->state().GetCurrent(0); e && (e->loop || !e->IsComplete()))
        if (auto it = byAnimation.find(e->animationName); it != byAnimation.end()) return it->second;
    if (auto it = bySkin.find(skeleton->skinName()); it != bySkin.end()) return it->second;
    return rest;
}

void SkeletonImageLook::LateUpdate() {
    auto* img = image_.get();
    if (!img) return;
    const std::string& want = Wanted();
    if (!want.empty() && img->sprite != want) img->sprite = want;
}

}  // namespace jambry
