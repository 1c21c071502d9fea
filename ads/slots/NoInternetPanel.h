#pragma once
// The no-internet popup of the ad policy: a message with an OK button; it remembers whether the hub
// opened it.
#include "core/UIView.h"
#include "engine/GameObject.h"

namespace jambry {

class NoInternetPanel : public UIView {
public:
    bool isMainMenu = false;

    void Start() override;
    void OnHide() override;

    // The popup's template.
    static engine::Template Template();
};

}  // namespace jambry
