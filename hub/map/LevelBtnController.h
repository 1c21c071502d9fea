#pragma once
// One cake-shaped level button of the level map: passed, current or locked, its stars (finished
// sub-levels), the key still to be earned, and the selection frame.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
class SkeletonAnimation;
}  // namespace engine

namespace jambry {

class LevelSelectorController;

class LevelBtnController : public engine::Component {
public:
    int chapter = 1;
    int index = 1;
    engine::Ref<LevelSelectorController> levelSelector;
    std::vector<std::string> cakeSprites{"level_cake_passed", "level_cake_current", "level_cake_locked"};
    std::vector<std::string> starBackgrounds{"level_star_passed", "level_star_current", "level_star_locked"};
    engine::Ref<engine::Image> cakeBackground;
    engine::Ref<engine::GameObject> focusFrame;
    engine::Ref<engine::GameObject> key;
    engine::Ref<engine::SkeletonAnimation> keySkeletonAnimation;
    engine::Ref<engine::Text> levelIndex;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Ref<engine::Image>> starsBackground;
    engine::Ref<engine::GameObject> extraJobslevel;
    bool canInteract = false;

    void Init(int chapter, int index);
    void OnSelectLevel();
    void OnLostFocus();
    // The level shown as current on the map of chapter (every level passed: count + 1).
    static int CurrentLevel(int chapter);

private:
    engine::Routine DelayInit(int chapter, int index);
    engine::Routine DelayAudioPage();
};

// A row of the level map: three button slots and, on the last row, the key box.
class LevelBtnContainer : public engine::Component {
public:
    std::vector<engine::Ref<LevelBtnController>> levelBtns;
    engine::Template keyBoxTemplate;
    // Slot i's local position (the box takes the first slot without a level).
    std::vector<engine::Vec2> slotPositions;

    static engine::GameObject* Spawn(const engine::Template& row, int chapter, const std::vector<int>& levelsIndex,
                                     engine::GameObject* parent, bool isLastContainer);
    void Init(int chapter, const std::vector<int>& levelsIndex, bool isLastContainer);
    LevelBtnController* GetLevelBtn(int chapter, int id) const;
};

// One sub-level marker of the detail area (done or not, grants the key).
class SubLevelBtnController : public engine::Component {
public:
    std::vector<std::string> levelBtnSprites{"sublevel_todo", "sublevel_done"};
    std::vector<std::string> starBackgroundSprites{"level_star_locked", "level_star_passed"};
    engine::Ref<engine::Image> level;
    std::vector<engine::Ref<engine::Image>> starBackgrounds;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::GameObject> key;

    void Init(bool isActive, bool isKey);
};

}  // namespace jambry
