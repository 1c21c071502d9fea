#pragma once
// The hub's blocking internet warning: the hub's start-up stops behind it while the game needs the
// network and has none. Its button checks again (2 s behind a "checking" indicator): with the
// network back it goes and the hub's start-up runs again; without, it shows itself again.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>

namespace jambry {

class InternetWaringPanel : public UIView {
public:
    // The indicator shown while the check runs.
    engine::Ref<engine::GameObject> internetCheck;
    // The hub's start-up again (MainMenuController::ReloadMenu); set by the hub.
    std::function<void()> reloadMenu;

    // The warning's template; reload is what runs once the network is back.
    static engine::Template Template(std::function<void()> reload);

    void Start() override;
    // The button: one check of the network.
    void OnHide() override;
    bool checking() const { return checking_; }

private:
    engine::Routine Recheck();
    bool checking_ = false;
};

}  // namespace jambry
