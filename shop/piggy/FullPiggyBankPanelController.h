#pragma once
// The one-shot animation of a pig that has just become full: it jumps, swallows the rubies while
// its bar fills, bursts confetti, then flies to the hub's piggy button and opens the piggy popup.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace jambry {

class FullPiggyBankPanelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> PiggyIcon;
    engine::Ref<engine::SkeletonAnimation> pigAnim;
    engine::Ref<engine::GameObject> progressImg;
    engine::Ref<engine::GameObject> ConfettiBlast;
    std::string IncreaseGoldAudio = "coin";
    std::function<void()> Callback;

    void Init(engine::GameObject* piggyIcon, std::function<void()> callback);
    static engine::Vec3 CalculateQuadraticBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
    static engine::Template Template();

private:
    engine::Routine Play();
};

}  // namespace jambry
