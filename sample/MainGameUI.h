#pragma once
// The main demo scene's texts and buttons.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace jambry::sample {

class MainGameUI : public engine::Component {
public:
    engine::Ref<engine::Text> txtLoginStatus, txtUpdateMessage, txtDeviceId, txtOS, txtVersion, txtPackageName, txtSdkVersion,
        txtIAPRevenue;
    engine::Ref<engine::Button> btnAdsInhouse, btnLeaderboard, btnNotification;
};

}  // namespace jambry::sample
