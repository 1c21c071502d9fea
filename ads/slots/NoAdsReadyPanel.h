#pragma once
// The "no video right now" popup that a rewarded placement shows when no video is loaded. It
// appears with its animation; OK plays "Disappear" and removes the popup 1.2 s later (real time,
// so it also closes over a paused level).
#include "core/UIView.h"
#include "engine/GameObject.h"

namespace jambry {

class NoAdsReadyPanel : public UIView {
public:
    static constexpr float kHideWait = 1.0f;
    static constexpr float kDestroyDelay = 0.2f;

    void Start() override;
    void OnHide() override;

    // The warning's template (the popup registry's "no rewarded video" warning).
    static engine::Template Template();

private:
    bool hiding_ = false;
};

}  // namespace jambry
