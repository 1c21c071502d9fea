#pragma once
// One level button of an event restaurant's map: its cake (won, current, locked), number, key
// (shown on a won level) and focus frame. No stars: an event level is won once.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class EventLevelSelectorController;

class EventLevelBtnController : public engine::Component {
public:
    int chapter = 51;
    int index = 1;
    engine::Ref<EventLevelSelectorController> levelSelector;
    std::vector<std::string> cakeSprites{"level_cake_passed", "level_cake_current", "level_cake_locked"};
    engine::Ref<engine::Image> cakeBackground;
    engine::Ref<engine::GameObject> focusFrame;
    engine::Ref<engine::GameObject> key;
    engine::Ref<engine::Text> levelIndex;
    bool canInteract = false;

    void Init(int chapter, int index);
    void OnSelectLevel();
    void OnLostFocus();

private:
    engine::Routine DelayInit(int chapter, int index);
};

}  // namespace jambry
