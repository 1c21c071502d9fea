#pragma once
// The hub's piggy-bank button: brings the pig's 24-hour cycle up to date, shows the button from the
// first ruby after level 1-7 with its fill bar, a dot from 60 % and a timer once the pig is full,
// opens the piggy popup of the current level, plays the one-shot full-pig animation, and runs the
// three-step intro that follows the first starter-pack popup.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class PiggyBankBtnController : public engine::Component {
public:
    // The button of the hub scene; null outside it.
    inline static engine::Ref<PiggyBankBtnController> Instance;

    engine::Ref<engine::GameObject> piggyBankBtn;
    engine::Ref<engine::GameObject> notify;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> progressImg;
    // One popup per piggy level (1..8); an empty entry uses the built-in popup.
    std::array<engine::Template, 8> piggyBankPanelArray{};
    std::array<engine::Template, 3> tutorialPanels{};
    engine::Template fullPiggyPanel;
    bool isPassLevel17 = false;
    engine::Ref<engine::GameObject> tutorialGo;

    // The button with its fill bar, dot and timer, and the three intro overlays, under parent.
    static PiggyBankBtnController* Build(engine::GameObject* parent, engine::Vec2 pos);

    // Seconds since 2000 on the phone's local clock.
    static double NowLocal();

    void Awake() override;
    void Start() override { SetupData(); }
    void Update() override;
    void OnDestroy() override;

    void SetupData();
    bool CanShowFullPiggyPanel();
    void ShowFullPiggyPanel();
    void OnClickPiggybankBtn() { OpenPanel(false); }
    void OnForceClickPiggyBankBtn() { OpenPanel(true); }
    void SetActiveIcon(bool status);
    bool CanShowTutorial();
    void ShowIntroTutorial();

private:
    void OpenPanel(bool forceOpen);
    void ShowTutorialStep(int step);
    engine::Routine TutorialAfter(int step);
    float timeTextStamp_ = -1;
};

}  // namespace jambry
