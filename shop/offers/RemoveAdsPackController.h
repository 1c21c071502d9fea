#pragma once
// The hub's remove-ads pack offer: the hub's popup chain opens its popup when the ad policy has
// asked for it ("ShowRemoveAdsPack") after interstitials.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>

namespace jambry {

class RemoveAdsPackController : public engine::Component {
public:
    engine::Template _panelTemplate;
    static constexpr const char* kPackId = "com.brenmo.game.cooking.quorvo.jambry.removeadpack";
    std::string popUpClip = "popup";
    engine::Ref<engine::GameObject> cameraCanvas;

    // Ads are not removed yet.
    static bool ShouldDisplayPack();
    void OpenPackPanel();
    // The controller under parent, its popup made under cameraCanvas.
    static RemoveAdsPackController* Build(engine::GameObject* parent, engine::GameObject* cameraCanvas);
    static engine::Template PanelTemplate();
};

}  // namespace jambry
