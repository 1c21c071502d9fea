#pragma once
// The key box after the last visible level of the map: counts the keys granted up to the stage end,
// catches the key that flies in after the win that granted it, and, once full, opens to reveal the
// next stage or, at the last stage, to complete the restaurant. A box that is not full shows the
// key panel with the count.
#include "core/UIView.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Text;
class SkeletonAnimation;
}  // namespace engine

namespace jambry {

class LevelSelectorController;

class KeyBoxBtnController : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> boxSkeleton;
    engine::Ref<engine::SkeletonAnimation> keySkeleton;
    engine::Ref<engine::Text> keyCountText;
    engine::Template keyPanelTemplate;
    engine::Template mysteryBoxTutorialTemplate;
    engine::Template keyPropTemplate;
    engine::Template openBoxEffectTemplate;
    engine::Template finishLevelEffectTemplate;
    std::string keyReceivedAudio = "key";
    engine::Ref<LevelSelectorController> levelSelector;
    int chapter = 1;
    int totalLevels = 0;
    int totalKeys = 0;
    bool hasClickOpenBox = false;
    bool isCollectingKey = false;

    void Start() override;
    void OnClickBox();

private:
    engine::Routine CollectKey();
    engine::Routine DelayOpenBox();
    void ShowCount(int keys) const;
};

// The popup of a box that is not full: keys / levels and a continue button.
class KeyPanelController : public UIView {
public:
    std::string popUpClip = "popup";
    engine::Ref<engine::Text> keyCount;
    engine::Ref<LevelSelectorController> levelSelector;

    static KeyPanelController* Spawn(const engine::Template& t, LevelSelectorController* levelSelector,
                                     engine::GameObject* parent, int totalKeys, int totalLevels);
    void Init(LevelSelectorController* levelSelector, int totalKeys, int totalLevels);
    void OnClickContinue();
    void OnHide() override;

private:
    bool closing_ = false;
};

}  // namespace jambry
