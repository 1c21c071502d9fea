#pragma once
// A full-screen house-ad picture with a close-button countdown (5 s by default). A tap on the
// picture reports the click and opens the link; Close raises the close event, removes the view and
// calls onClose.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "sdk/inhouse/InhouseAdView.h"

#include <functional>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class VarkelInterstitialAds : public InhouseAdView {
public:
    engine::Ref<engine::Image> adsImage;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Image> countDownCircle;
    float eslapseTime = 0;
    float waitTime = 5;
    std::function<void()> onClose;

    // A copy of the template that survives scene changes, showing adsData; null without a template.
    static VarkelInterstitialAds* Spawn(const engine::Template& t, const VarkelAdsData& adsData, std::function<void()> onClose);
    void Init(const VarkelAdsData& data, std::function<void()> close);
    void Start() override;
    void OnClickClose();

    static engine::Template Template(bool landscape);

private:
    engine::Routine DelayEnableBtn();
};

}  // namespace jambry
