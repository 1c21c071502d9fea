#pragma once
// Ready to cook: explained at a level start; the tap (from 0.5 s of real time) puts an ingredient
// on the first holder of the kitchen, if there is one, and closes.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "kitchen/tutorials/TutorialOverlay.h"

#include <string>
#include <vector>

namespace jambry {

class ReadyCookingTutorial : public TutorialOverlay {
public:
    static constexpr float TapGuard = 0.5f;

    std::string popUpClip;
    engine::Ref<engine::Text> tutorialMessage;
    std::vector<engine::Ref<engine::GameObject>> children;
    bool canDestroy = false;

    static ReadyCookingTutorial* Spawn(const engine::Template& overlay);
    void Init();
    void OnClick();

private:
    engine::Routine Guard();
};

}  // namespace jambry
