#pragma once
// The season pass's hub button: shown while a run goes on, with its countdown and a red dot when
// something can be claimed; it opens the pass panel. A second button and a pointing overlay
// invite the player when a run starts. While no run goes on it keeps the maximum energy at 5.
#include "core/EnergyController.h"
#include "engine/Component.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

class EventPassController : public engine::Component {
public:
    inline static engine::Ref<EventPassController> instance;

    engine::Template epPanelTemplates;
    std::string popUpClip = "popup";
    engine::Ref<engine::GameObject> epBtn;
    engine::Ref<engine::GameObject> epBtn0;
    engine::Ref<engine::Text> epCountdown;
    engine::Ref<engine::Text> epCountdownFirstTime;
    double clickTimeStamp = -1;
    float packTimeStamp = 0;
    double timeStamp = 0;
    engine::DateTime timeStart, timeEnd;
    engine::Ref<engine::GameObject> noti;
    engine::Ref<engine::GameObject> container;
    bool isDoneEvent = true;
    engine::Template tutOpenTemplate0;
    engine::Ref<EnergyController> energyController;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanDisplayPack() const;
    void CheckDoneEvent();
    void CalculateTimeAndDisplay();
    void OnClickOpenPanel();
    void OpenPackPanel();
    void CheckNoti();
    void CheckUnactiveNoti() { CheckNoti(); }
    // The start of a run (after the hub counted its points and end time): the invitation button
    // and the overlay that points at it; a tap there opens the panel and marks the pass as shown.
    void ShowInvitation();
    // The invitation's button or its pointer's hand was tapped.
    void OnInvitationTapped();

private:
    engine::Ref<engine::GameObject> tutorial_;
};

}  // namespace jambry
