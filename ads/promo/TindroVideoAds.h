#pragma once
// A full-screen promotion video with a 7-second countdown: Close and Install appear when it ends,
// and only a close after that pays the reward. The game is paused while it is up.
#include "ads/promo/TindroAdsView.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Text;
}
namespace platform {
class VideoPlayer;
}

namespace jambry {

class TindroVideoAds : public TindroAdsView {
public:
    engine::Ref<platform::VideoPlayer> videoPlayer;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> installBtn;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Image> countDownCircle;
    std::function<void()> onClose;
    std::function<void()> onCloseAndReward;
    float eslapseTime = 0;
    float waitTime = 7;

    static TindroVideoAds* Spawn(const engine::Template& t, const AdsElement& element,
                                 std::function<void()> onCloseAndReward, std::function<void()> onClose);
    void Init(const AdsElement& element, std::function<void()> onCloseAndReward, std::function<void()> onClose);
    void Start() override;
    void OnClickClose();

    static engine::Template Template(bool landscape);

private:
    engine::Routine Countdown();
};

}  // namespace jambry
