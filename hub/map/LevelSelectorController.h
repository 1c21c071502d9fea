#pragma once
// The level map of one restaurant: the levels visible so far in rows of three cake buttons, each
// marked passed, current or locked with its stars and a key to earn, the stage's key box after the
// last visible level, and beside it the detail of the selected level (sub-levels, goal, limit,
// condition, experience, ticket badges) with the play button. The map scrolls on its own to the
// level or box that needs attention. The play button starts the level: one energy unit, the chosen
// boosters, the save and the scene change.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace jambry {

class LevelBtnController;
class SubLevelBtnController;
class KeyBoxBtnController;

class LevelSelectorController : public engine::Component {
public:
    static constexpr float RowSpacing = 227;

    static LevelSelectorController* Instance();

    engine::Ref<engine::GameObject> levelSelectPanel;
    std::vector<engine::Ref<SubLevelBtnController>> subLevelBtns;
    engine::Ref<engine::Image> objectiveIcon;
    engine::Ref<engine::Image> limitIcon;
    engine::Ref<engine::Image> conditionIcon;
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::Text> limitText;  // the limit's number: seconds or customers
    engine::Ref<engine::Text> expText;
    std::vector<std::string> objectiveSprites{"goal_gold", "goal_heart", "goal_dish"};
    std::vector<std::string> limitSprites{"limit_time", "limit_customers"};
    std::vector<std::string> conditionSprites{"condition_no_burn", "condition_no_toss", "condition_no_leave"};
    engine::Ref<engine::RectTransform> levelContainer;
    engine::Ref<engine::GameObject> playBtn;
    engine::Ref<engine::GameObject> playBtnWithAds;
    engine::Ref<engine::GameObject> notify;
    engine::Ref<engine::GameObject> extraJob;
    engine::Ref<engine::GameObject> detailLevel;
    engine::Ref<engine::GameObject> ticket1;
    engine::Ref<engine::GameObject> ticket2;
    engine::Template levelContainerTemplate;  // one row (a LevelBtnContainer)
    engine::Template tapParticle;
    engine::Ref<LevelBtnController> currentLevelBtn;
    std::vector<engine::Ref<engine::GameObject>> activeLvlContainer;
    bool isScrollDirty = false;
    bool isLockUI = false;
    int targetScrollValue = 0;
    int focusLevelIndex = 1;
    engine::Ref<engine::GameObject> keyobj;
    bool isClick = false;
    int chapter = 1;  // the restaurant shown

    void Update() override;

    // ---- Layout ----
    void Init(int chapter);
    void HidePanel();
    void OnSelectLevel(LevelBtnController* levelBtn);
    void ShowDetailLevel(int chapter, int id);
    LevelBtnController* GetLevelBtn(int chapter, int id) const;
    int GetContentScrollPos(int levelIndex) const;
    void FocusBoxKey();
    void FocusCurrentLevel();
    void FocusLevel(int level);
    int GetFocusLevelIndex() const { return focusLevelIndex; }
    KeyBoxBtnController* KeyBox() const;

    // ---- Key box and stage reveal ----
    void OnClickOpenLevelBox();
    void OnFindExtraJob();

    // ---- Level start ----
    void NewOnClickPlay();
    void OnclickUseBoosts();
    void OnClickPlay();
    bool ManageLoseLevel() const;
    std::vector<int> GetItemCanRandom() const;
    static int GetItemIdWithIndex(int index) { return index >= 1 && index <= 3 ? 100000 + index * 10000 : 100000; }
    // The scene a level loads: the restaurant's own, or its first-play scene while the level's state is 0.
    static std::string FirstPlayScene(int chapter, int id);

    // ---- Rules (also for tests) ----
    struct MapPlan {
        int stageEnd = 0;
        int visible = 0;
        int keys = 0;  // granted among 1..stageEnd
        std::vector<std::vector<int>> rows;
        std::vector<bool> rowHasBox;
    };
    // The rows of the map of chapter for the progress now.
    static MapPlan PlanMap(int chapter);
    static int KeysGranted(int chapter, int upTo);
    // The stage end that holds level highest (the first entry >= highest, else the last).
    static int StageEnd(const std::vector<int>& locks, int highest);
    static int NextStageEnd(const std::vector<int>& locks, int stageEnd);
    static std::vector<int> Locks(int chapter);
    float ContentY() const;

private:
    engine::Routine IEDelayClick();
    engine::Routine DelayLoadLevel();
    void StartScroll(int target);
    void ClearRows();
};

}  // namespace jambry
