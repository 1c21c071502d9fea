#pragma once
// The free-ruby tile of the shop: a rewarded video for 2 to 4 rubies (doubled by a second video in
// the reward popup), on one cool-down shared with the rewarded-video track and kept in the save.
#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace jambry {

class ShopVideoController : public engine::Component {
public:
    std::string adsName = "menuRewardRuby";
    engine::Ref<engine::Text> statusText;
    engine::Ref<engine::Button> watchBtn;
    int rewardRubyAmount = 0;
    int adsCooldown = 1800;
    int duration = 0;  // seconds left of the cool-down

    void Start() override;
    void OnClickClaim();
    void OnEarnReward();
    // Restarts the cool-down from now (also after the reward track's own video).
    void ResetTime();
    // "{0:D2}:{1:D2}:{2:D2}" of a number of seconds.
    static std::string Clock(int seconds);

private:
    void StartCountdown();
    engine::RoutineHandle countdown_ = 0;
};

}  // namespace jambry
