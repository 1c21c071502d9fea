#pragma once
// One step of the gacha tutorial. The steps differ only by key ("1" to "8"): open the gacha,
// read a machine's ticket count, two explanations, 300 free tickets, roll, claim the prizes, and
// a closing word. A tap on the step's tap target ends it (some also tap the control they point
// at); the state machine then moves on after the step's delay in real time.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class StepMachine;
class Text;
}  // namespace engine

namespace jambry {

class GachaPanel;
class RewardPanelController;

class GachaTut : public engine::Component {
public:
    static constexpr int GiftTickets = 300;
    static constexpr int GiftIcons = 6;

    std::string key;
    float delay = 0;
    std::vector<engine::Ref<engine::GameObject>> childs;
    std::vector<engine::Ref<engine::Button>> interactBtns;
    engine::Ref<engine::GameObject> dialogCanvas;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Image> blockObj;
    bool hasClickChangeState = false;
    engine::Ref<engine::GameObject> canvasCamera;
    engine::Ref<GachaPanel> gachaPanel;
    engine::Ref<RewardPanelController> rewardPanelController;
    engine::Template ticket1Prop;
    engine::Ref<engine::Text> floatingText;
    engine::Ref<engine::CanvasGroup> floatingGroup;
    float moveDistance = 50;
    float duration = 1.5f;
    float fadeStartTime = 0.5f;
    engine::Ref<engine::GameObject> ticketContainer;
    engine::Ref<engine::StepMachine> stateMachine;

    void OnEnable() override;
    void OnClickChangeState();
    void Show(const std::string& message, engine::Vec3 startPosition);
    void IncreaseTicket1();

private:
    engine::Routine Setup();
    engine::Routine EndStep();
    engine::Routine Gift();
    void Dim();
    void ShowDialog(bool animate);
    // Moves the tap target over control; its tap clicks the control, then ends the step.
    void PointAt(engine::Button* control);
    void TapToGoOn();
    static void MoveTo(engine::GameObject* obj, engine::GameObject* over);
};

}  // namespace jambry
