/*
 * Finds the skeleton and renderer once in Awake, then picks the picture in LateUpdate and writes
 * to the renderer only when something differs.
 */
#include "engine/SkeletonLook.h"

namespace engine {

void SkeletonLook::Awake() {
    skeleton_ = GetComponent<SkeletonAnimation>();
    if (!skeleton_)
        if (auto* parent = gameObject()->parent()) skeleton_ = parent->GetComponent<SkeletonAnimation>();
    picture_ = GetComponent<SpriteRenderer>();
    // restHidden keeps rest empty, which LateUpdate treats as hidden.
    if (rest.empty() && !restHidden && picture_) rest = picture_->sprite;
}

void SkeletonLook::LateUpdate() {
    auto* skeleton = skeleton_.get();
    auto* picture = picture_.get();
    if (!skeleton || !picture) return;
    const std::string* want = &rest;
    if (const TrackEntry* e = skeleton->state().GetCurrent(0); e && (e->loop || !e->IsComplete()))
        if (auto it = looks.find(e->animationName); it != looks.end()) want = &it->second;
    const bool hidden = want->empty();
    // Alpha changes only on hiding or showing: 0.5 survives while shown, but returns as 1 after
    // hiding.
    if (hidden != (picture->color.a <= 0)) picture->color.a = hidden ? 0.f : 1.f;
    if (!hidden && picture->sprite != *want) picture->sprite = *want;
}

}  // namespace engine
