#pragma once
// The breach overlay: shown where a level condition broke, it hides the level's main canvas and
// freezes play until the player taps it (from 0.5 s after it opened) or, untouched, for 3 s.
// Whichever comes first closes it; the other then does nothing.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "kitchen/tutorials/TutorialOverlay.h"

#include <string>

namespace jambry {

class ConditionViolatePanelController : public TutorialOverlay {
public:
    static constexpr float TapGuard = 0.5f;   // real seconds before a tap closes it
    static constexpr float SelfClose = 3.0f;  // real seconds after which it closes by itself

    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Text> tutorialMessage;
    engine::Ref<engine::GameObject> mainCanvas;
    std::string popUpClip;
    bool canDestroy = false;

    // A copy of the overlay at the top of the scene with its opening over maskPos (world x, y).
    static ConditionViolatePanelController* Spawn(const engine::Template& overlay, engine::Vec3 maskPos);
    void Init(engine::Vec3 maskPos);
    void OnClick();

private:
    void Close();
    engine::Routine Guard();
    engine::Routine FreezeNextFrame();
    engine::Routine CloseLater();
};

}  // namespace jambry
