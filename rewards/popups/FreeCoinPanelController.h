#pragma once
// The free-currency popup: a rewarded video pays its gold (with the video doubling offered) or,
// in the shop's variant, its rubies, through the shared reward popup. Closing the video early
// pays nothing and leaves only the close button.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace jambry {

class FreeCoinPanelController : public UIView {
public:
    std::string popUpClip = "popup";
    std::string adsName = "free_coin_panel";
    engine::Ref<engine::Button> videoRewardBtn;
    int rewardAmount = 0;

    // A copy of the template under parent, set up for rewardAmount and registered as
    // UIController.UIFreecoin; none when the ad slot cannot be shown now.
    static FreeCoinPanelController* Spawn(const engine::Template& templ, int rewardAmount, engine::GameObject* parent);
    void Init(int rewardAmount);
    void OnClickClaim();
    void OnClickClaimRuby();
    void OnClickClose() { OnHide(); }
    void OnHide() override;

    // The gold popup, or with ruby its rubies variant.
    static engine::Template Template(bool ruby);

private:
    void Watch(bool ruby);
    void Pay(bool ruby);
    void LeaveStack();
    bool registered_ = false;
    bool closing_ = false;
};

}  // namespace jambry
