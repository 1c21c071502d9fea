#pragma once
// The level map of an event restaurant (51 or 52): its stage rows of three levels with the key
// box, a detail area with the selected level's goal, limit and condition, and Play, which starts
// an event level on the event restaurant's own progress. A won event level keeps its key and
// cannot be played again until the weekly reset.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/events/EventLevelBtnController.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class EventLevelSelectorController : public UIView {
public:
    int eventResId = 51;
    engine::Ref<engine::GameObject> levelSelectPanel;
    std::vector<engine::Ref<engine::Image>> subLevelBtns;
    engine::Ref<engine::Image> objectiveIcon, limitIcon, conditionIcon;
    engine::Ref<engine::Text> objectiveText;
    std::vector<std::string> objectiveSprites{"goal_gold", "goal_heart", "goal_dish"};
    std::vector<std::string> limitSprites{"limit_time", "limit_customers"};
    std::vector<std::string> conditionSprites{"condition_no_burn", "condition_no_toss", "condition_no_leave"};
    engine::Ref<engine::RectTransform> levelContainer;
    engine::Ref<engine::GameObject> playBtn;
    // A row: three level buttons and the box's place; the box template.
    engine::Template levelContainerTemplate;
    engine::Template keyBoxTemplate;
    engine::Template tapParticle;
    engine::Ref<EventLevelBtnController> currentLevelBtn;
    // Tells the map's booster toggles that another level was chosen (set where the toggles are
    // built).
    std::function<void()> onSelectLevelChange;
    std::vector<engine::Ref<engine::GameObject>> activeLvlContainer;
    bool isScrollDirty = false;
    bool isLockUI = false;
    int targetScrollValue = 0;
    int focusLevelIndex = 1;
    bool isClick = false;

    // The map of that chapter in the hub (the last one found), or null.
    static EventLevelSelectorController* ForChapter(int chapter);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void Init(int chapter);
    void HidePanel() { OnHide(); }
    void OnHide() override;
    void OnSelectLevel(EventLevelBtnController* levelBtn);
    void OnClickOpenLevelBox();
    void OnClickPlay();
    int GetFocusLevelIndex() const { return focusLevelIndex; }
    bool IsOpen() const { return open_; }

private:
    void Build(int chapter);
    engine::Routine Reopen();
    engine::Routine StartLevel();
    void StartScroll(int target);

    bool open_ = false;
    float contentTop_ = 0;  // the list's position with its first row at the top
    bool topKnown_ = false;
};

}  // namespace jambry
