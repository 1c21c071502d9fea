#pragma once
// A plain popup to use an owned continue item; closing it declines the offer.
#include "core/TimeFreeze.h"
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class UseItemPanel : public UIView {
public:
    std::string popUpClip;
    engine::Ref<engine::Text> tittle, itemQuantity, itemName;
    engine::Ref<engine::Image> itemIcon;
    std::vector<std::string> itemSprites;
    int itemId = 0;
    bool isTouch = false;

    void Init(int itemId);
    void OnClickUseItem();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
    void HidePanel();
    // A copy of the popup under parent, registered as the open use popup; play freezes.
    static UseItemPanel* Spawn(const engine::Template& popup, int itemId, engine::GameObject* parent);

    void OnDestroy() override { TimeFreeze::Release(hold_); }

private:
    TimeFreeze::Token hold_ = 0;
    bool registered_ = false;  // on the popup stack (opened by Spawn)
};

}  // namespace jambry
