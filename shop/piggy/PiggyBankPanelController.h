#pragma once
// The piggy popup: the rubies in the pig, the 60 % mark, the time left in the cycle and the buy
// button of the piggy product of the current level. A completed purchase breaks the pig at once
// (rubies paid out, pig one level up, saved, next cycle started); the breaking animation that
// follows only shows it.
#include "shop/offers/OfferPopup.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

#include <string>

namespace engine {
class Animator;
class Button;
class Image;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace jambry {

class DataController;

class PiggyBankPanelController : public OfferPopup {
public:
    static constexpr float BarWidth = 546;
    static constexpr float BuyShare = 0.6f;

    engine::Ref<engine::Text> rubyStorageText, rubyFullStorageText, timeLeftText, timeleftFullText, minRuby, maxRuby;
    engine::Ref<engine::Image> storageProgress;
    engine::Ref<engine::SkeletonAnimation> pigAnimator;
    engine::Ref<engine::Animator> backgroundAnim;
    std::string breakPig = "piggy_break";
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::GameObject> backGround, rewardLayer, inforLayer, fullPiggyPanel;
    bool ForceOpen = false;

    // The store product sold by the popup of a piggy level.
    static std::string ProductId(int pbLevel);
    // The purchase's grant: pays the pig out, moves it a level up, saves and starts the next cycle.
    // Returns the rubies paid.
    static int BreakPig(DataController& data);
    // The popup of a piggy level as built in code.
    static engine::Template Template(int pbLevel);

    void Start() override;
    // The grant for a piggy product completed while no popup waits for it (the popup closed during
    // payment, a late approval, a restart): the pig is broken all the same.
    static bool GrantOrphan(const std::string& productId, DataController& data);
    // The grant handler, bound to the buy control's store button; runs when the store reports the
    // purchase complete.
    void OnClickBuy();
    void OnHide() override;
    void OnClickInforBtn();
    void OnHideInforLayer();
    void BTN_LogAdjust();

private:
    engine::Routine Countdown();
    // Holds the buy button until the pig is broken and the popup closes: one purchase per pig.
    engine::Routine Payout(int total, engine::Button::Hold hold);
    void ShowTimes();
    bool paid_ = false;
};

}  // namespace jambry
