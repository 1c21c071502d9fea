#pragma once
// The news-subscription popup: a consent toggle unlocks the button that opens the subscription
// page; a second link opens the privacy policy.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace jambry {

class SubcribePanelController : public UIView {
public:
    // Settings of the build.
    std::string subUrl = "https://brenmo.games/jambry/news";
    std::string policyUrl = "https://brenmo.games/privacy";
    engine::Ref<engine::Button> openLinkBtn;

    void Start() override;
    void OnClickConfirm(bool state);
    void OnClickSubcribeLink();
    void OnClickPolicy();
    void OnHide() override;

    static engine::Template Template();

private:
    bool registered_ = false;
    bool closing_ = false;
};

}  // namespace jambry
