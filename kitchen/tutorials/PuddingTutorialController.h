#pragma once
// The pudding's first play: a second after the scene starts the pointer shows on the pudding
// booster; its tap starts the level loop and uses one pudding (customers' patience and the clock
// stand still for its time). The level map grants the puddings before it loads the scene.
#include "kitchen/boosters/PuddingItemController.h"
#include "kitchen/tutorials/ScriptedTutorial.h"

namespace jambry {

class PuddingTutorialController : public ScriptedTutorial {
public:
    engine::Ref<engine::GameObject> puddingTutorialPanel;
    engine::Ref<PuddingItemController> puddingItem;

    void Start() override;
    void OnClickUsePudding();
};

}  // namespace jambry
