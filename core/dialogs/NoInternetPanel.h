#pragma once
// The no-internet notice: tells the player that an action needs the network. Opened under a
// parent by whatever needed the network; it registers as the registry's no-internet view (which
// puts its entry on the back stack) and removes itself when closed, taking its entry off again.
#include "core/UIView.h"
#include "engine/GameObject.h"

namespace jambry {

class NoInternetPanel : public UIView {
public:
    // Set by the template; kept for scenes that tell their notices apart. Closing takes the
    // notice's own stack entry off in every case, so it never outlives the notice.
    bool isMainMenu = true;

    // A copy of the notice under parent, registered with the popup registry.
    static NoInternetPanel* Open(engine::GameObject* parent);
    static engine::Template Template();

    void Start() override;
    void OnClickClose();
    void OnHide() override { OnClickClose(); }

private:
    bool pushed_ = false;
};

}  // namespace jambry
