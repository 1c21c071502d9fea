#pragma once
// A full-screen house-ad video with a countdown (15 s by default): when it ends the reward is
// granted and Close and Install appear. Install reports the click and opens the link; Close
// removes the view, raises the close event and calls onClose.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "sdk/inhouse/InhouseAdView.h"

#include <functional>

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace platform {
class VideoPlayer;
}

namespace jambry {

class VarkelVideoAds : public InhouseAdView {
public:
    engine::Ref<platform::VideoPlayer> videoPlayer;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::GameObject> installBtn;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Image> countDownCircle;
    std::function<void()> onClose;
    std::function<void()> onUserEarnedReward;
    float eslapseTime = 0;
    float waitTime = 15;
    int width = 1920;
    int height = 1080;

    static VarkelVideoAds* Spawn(const engine::Template& t, const VarkelAdsData& element, std::function<void()> onUserEarnedReward,
                                 std::function<void()> onClose);
    void Init(const VarkelAdsData& element, std::function<void()> reward, std::function<void()> close);
    void Start() override;
    void OnClickClose();

    static engine::Template Template(bool landscape);
    // The seconds left as the countdown writes them: the shortest decimal form.
    static std::string SecondsText(float seconds);

private:
    engine::Routine DelayEnableBtn();
};

}  // namespace jambry
