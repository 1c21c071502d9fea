#pragma once
// One booster toggle button. The pause panel holds a row of them (the hub's replay panel uses the
// same button): a toggled booster becomes active when the player continues. A booster already
// chosen before the level shows a tick and ignores taps; one without stock raises its buy event.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class GamePlayItemBtn : public engine::Component {
public:
    int itemId = 0;
    engine::Ref<engine::GameObject> tick, recommendTag, plusIcon, lockObj, levelObj;
    std::vector<std::string> boostSprites;  // 0 locked, 1 unlocked
    engine::Ref<engine::Image> boosterImage;
    engine::Ref<engine::Text> itemCount, levelUnlock;
    engine::UiEvent<> onClickBuy;
    bool isActive = false;
    bool activeFromMenu = false;
    int quatity = 0;
    // The chosen list the toggle writes to (the pause panel's in a level, the replay panel's in
    // the hub), set by the panel that holds the button.
    std::function<void(int)> addItem, removeItem;
    // Set by a replay panel: a booster chosen before the level goes on its chosen list as well, so
    // the replay plays with it again.
    bool listChosenBeforeLevel = false;
    // Shows a locked booster's unlock message (the scene's item message popup).
    std::function<void(const std::string&)> showMessage;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnClick();
    void OnClickForReplay() { OnClick(); }

private:
    void Refresh();
    engine::Routine RefreshEverySecond();
    engine::GameObject* CountBadge() const;
    engine::RoutineHandle refresh_ = 0;
};

}  // namespace jambry
