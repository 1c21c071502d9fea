#pragma once
// The view of the ice-cream truck's two popups (claim and upgrade).
#include "core/UIView.h"

namespace jambry {

class IceCreamPanelController : public UIView {
public:
    void OnShow() override { ShowWithAppear(); }
    void OnHide() override;
};

}  // namespace jambry
