#pragma once
// The pudding button of the level screen: for a fixed time it stops the play clock and refills and
// holds every customer's patience (also of customers arriving meanwhile). Without stock it pauses
// play and opens the booster buy popup; a purchase there starts the freeze when the popup closes.
#include "core/TimeFreeze.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace jambry {

class PuddingItemController : public engine::Component {
public:
    float itemDurationEffect = 10;
    engine::Template buyItemTemplate;
    engine::Ref<engine::GameObject> overlayCanvas;
    engine::Ref<engine::Text> itemQuantity;
    engine::Ref<engine::GameObject> plusSign;
    bool canInteract = true;

    void Start() override;
    void OnClickPudding();
    void OnReturnFromBuyPanel();
    // Whether the pudding shows at the level being played.
    static bool ShownAtLevel();

    void OnDestroy() override { TimeFreeze::Release(buyHold_); }

private:
    void UseOne(bool report);
    void ShowStock();
    engine::Routine Freeze();
    TimeFreeze::Token buyHold_ = 0;
};

}  // namespace jambry
