#pragma once
// The key box at the end of an event restaurant's stage: its key count, a preview of its rewards
// while keys are missing, and, once every key of the stage is in, one opening that grants them.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace jambry {

class EventLevelSelectorController;

class EventLevelBoxController : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> boxSkeleton;
    engine::Ref<engine::Text> keyCountText;
    engine::Template openBoxEffectTemplate;
    engine::Template eventIntroTemplate;
    engine::Ref<EventLevelSelectorController> levelSelector;
    int chapter = 51;
    int totalLevels = 0;
    int totalKeys = 0;
    bool hasClickOpenBox = false;

    void Start() override;
    void OnClickBox();

private:
    engine::Routine Open();
};

}  // namespace jambry
