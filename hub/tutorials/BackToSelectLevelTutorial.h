#pragma once
// The last step of the upgrade-tools lesson: the pointer at the level detail's level-list tab.
// 0.75 s after it starts its parts show; the tap goes back to the level list. Taps before that are
// ignored. The hint hand stays off until the hub is loaded again. Closing the level detail ends it.
#include "kitchen/tutorials/PointerOverlay.h"

namespace jambry {

class BackToSelectLevelTutorial : public PointerOverlay {
public:
    static constexpr float RevealDelay = 0.75f;

    bool canClick = false;
    engine::Ref<engine::GameObject> mask, focus;

    static engine::Template Template();
    static BackToSelectLevelTutorial* Spawn(const engine::Template& overlay);
    void Start() override;
    void Update() override;
    void OnClick();
};

}  // namespace jambry
