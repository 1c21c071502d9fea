#pragma once
// The ads demo: the total play time each second, and an interstitial or a rewarded video through
// the live ad manager, announced to the SDK and ended when it closes.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

namespace jambry::sample {

class TestAdsController : public engine::Component {
public:
    engine::Ref<engine::Text> textTime;
    int rewards = 0;  // rewards earned in this scene

    void Start() override;
    void ShowInterstitial();
    void ShowVideoAds();

private:
    engine::Routine ShowTime();
};

}  // namespace jambry::sample
