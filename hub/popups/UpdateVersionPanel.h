#pragma once
// The new-version popup of the hub's start: opens the store page; an obligatory update has no
// close button.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>

namespace jambry {

class UpdateVersionPanel : public UIView {
public:
    std::string popUpClip;
    engine::Ref<engine::GameObject> buttonX;
    std::string storeUrl = "market://details?id=com.brenmo.game.cooking.quorvo.jambry";

    void Init(bool canDisable);
    void OnClickNewVersion();
    void OnHide() override;

    static engine::Template Template();
};

}  // namespace jambry
