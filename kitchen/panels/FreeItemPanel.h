#pragma once
// The first continue offer of each kind in a save: three of the item for free. A plain claim opens
// the regular offer next with the fresh stock; the first-time explanation's button claims and uses
// one at once. On the back-navigation stack while open; the back key leaves it alone (it has no close).
#include "core/TimeFreeze.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class FreeItemPanel : public engine::Component {
public:
    static constexpr int FreeAmount = 3;

    std::string popUpClip;
    engine::Ref<engine::Text> description, txtTut;
    engine::Ref<engine::Image> itemIcon;
    std::vector<std::string> itemSprites;
    engine::Ref<engine::GameObject> tutPanel;
    int itemId = 0;
    bool isTouch = false;

    void Init(int itemId);
    void OnClickClaimFreeItem();
    void OnclickTut() { UseItem(); }
    void UseItem();
    // A copy of the popup under parent, opened for the item; play freezes.
    static FreeItemPanel* Spawn(const engine::Template& popup, int itemId, engine::GameObject* parent);

    void OnDestroy() override;

private:
    void Grant();  // the free items and their mark, not yet saved
    void Claim();
    engine::Routine CloseThenOffer(bool reopen);
    TimeFreeze::Token hold_ = 0;
};

}  // namespace jambry
