#pragma once
// The play-with-a-free-booster button of the level map: with energy (or unlimited energy) it shows
// a rewarded video; when that video closes having earned its reward the booster roulette opens.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace jambry {

class FreeBoosterLevelSelectController : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    std::vector<std::string> iconSprites;
    engine::Template RandomBoosterPanel;
    engine::Ref<engine::GameObject> cameraCanvas;
    bool canEarnReward = false;

    void OnEnable() override;
    void RandomIcon();
    void OnClickPlayWithFreeBoost();
    void OnEarnAdsReward() { canEarnReward = true; }
    void OnAdsClose();

private:
    engine::Routine IconCycle();
    engine::RoutineHandle cycle_ = 0;
};

}  // namespace jambry
