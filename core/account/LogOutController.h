#pragma once
// The log-out confirmation of the settings: Log out signs the account out (the settings then load
// the hub again); Close keeps it.
#include "core/UIView.h"
#include "engine/GameObject.h"

#include <functional>

namespace jambry {

class LogOutController : public UIView {
public:
    std::function<void()> logOut;

    static engine::Template Template();
    // A copy under parent, on the back stack; its Log out runs logOut.
    static LogOutController* Open(engine::GameObject* parent, std::function<void()> logOut);

    void OnEnable() override;
    void OnClickLogOut();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
};

}  // namespace jambry
