#pragma once
// The sign-in popup of the settings: sign in as a guest or with the social provider (the game's
// cloud copy of the save is tied to the account), and claim the one-time reward for signing in
// (50 rubies and 30 minutes of unlimited energy). Without a back end it says the progress stays on
// this device.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace jambry {

class LoginPanelController : public UIView {
public:
    engine::Ref<engine::GameObject> signinFacebookBtn, signinAppleIdBtn, claimBtn;
    engine::Ref<engine::Text> status;
    bool isClaimed = false;

    static engine::Template Template();
    // A copy under parent, on the back stack.
    static LoginPanelController* Open(engine::GameObject* parent);

    void Start() override;
    void OnClickClaim();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
    void OnClickSignInWithFacebook();
    void OnClickSignInAsGuest();
    void OnClickLogOut() {}
    // The buttons and the line as the account stands.
    void Refresh();

private:
    void SignIn(bool social);
};

}  // namespace jambry
