#pragma once
// The one-step pointer overlay that introduces the customer-skin shop's menu button: after a short
// wait it dims the hub, shows its dialog and puts its mask and tap target over the button; the tap
// opens the shop and ends the overlay.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace jambry {

class CustomerPanelTut : public engine::Component {
public:
    std::string key = "1";
    float delay = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> childs;
    std::vector<engine::Ref<engine::Button>> interactBtns;
    engine::Ref<engine::GameObject> dialogCanvas;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Image> blockObj;
    bool hasClickChangeState = false;
    engine::Ref<engine::GameObject> canvasCamera;
    bool shouldPauseGame = true;
    float delayPauseGame = 0;

    static engine::Template Template();

    void OnEnable() override { hasClickChangeState = false; }
    void Start() override;
    void OnClickChangeState();

private:
    engine::Routine SetUp();
    engine::Routine Finish();
};

}  // namespace jambry
