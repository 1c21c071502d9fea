#pragma once
// The hub's button of the rewarded-video track: it opens the track popup and shows a dot once the
// shared video cool-down has run out while the track still has videos left today.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace jambry {

class FreeRubyVideoRewards : public engine::Component {
public:
    static constexpr int TrackVideos = 20;

    engine::Template adsRewardPanel;
    engine::Ref<engine::GameObject> notification;
    bool isClick = false;

    void Start() override;
    void RewardCheck();
    void OnClickShowAdsPanel();

private:
    engine::Routine CheckSeq();
    engine::RoutineHandle check_ = 0;
};

}  // namespace jambry
