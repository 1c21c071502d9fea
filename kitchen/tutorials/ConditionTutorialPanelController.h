#pragma once
// The rule explanation at a level start (a condition or a limit): its message over the frozen
// level until a tap, from 0.5 s of real time after it opened.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "kitchen/tutorials/TutorialOverlay.h"

#include <string>

namespace jambry {

class ConditionTutorialPanelController : public TutorialOverlay {
public:
    static constexpr float TapGuard = 0.5f;

    engine::Ref<engine::Text> tutorialMessage;
    std::string popUpClip;
    bool canDestroy = false;

    static ConditionTutorialPanelController* Spawn(const engine::Template& overlay, const std::string& message);
    void Init(const std::string& message);
    void OnClick();

private:
    engine::Routine Guard();
};

}  // namespace jambry
