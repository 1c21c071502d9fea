#pragma once
// The pointer at the level detail's station tab, the first step of the upgrade-tools lesson: opened
// by its trigger when level 1-6 is selected on the map. 0.75 s after it starts its parts show and
// the two tool tabs show unlocking; the tap opens the station tab (whose start brings the next
// step). Taps before that are ignored. It holds the back key until its tap.
#include "kitchen/tutorials/PointerOverlay.h"

namespace jambry {

class ToolPanelTutorial : public PointerOverlay {
public:
    static constexpr float RevealDelay = 0.75f;
    static constexpr int TutorialId = 203;  // its trigger's; the upgrade tabs open once it is recorded

    bool canClick = false;
    engine::Ref<engine::GameObject> focus;

    static engine::Template Template();
    static ToolPanelTutorial* Spawn(const engine::Template& overlay);
    void Start() override;
    void OnClick();
};

}  // namespace jambry
