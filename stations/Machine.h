#pragma once
// Base of every cooking station: the configuration ids, the cooking timers and state, the sounds,
// the game-end subscription, and the four operations each station family defines. A tap on the
// station's TapArea reaches OnSelect.
#include "core/IMessageHandle.h"
#include "core/Message.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TapHandler.h"
#include "stations/MachineAnimationController.h"
#include "stations/MachineClockController.h"
#include "stations/MachineStates.h"

#include <string>

namespace jambry {

class Machine : public engine::Component, public IMessageHandle, public engine::TapHandler {
public:
    int id = 100;        // station configuration id
    int foodId = 0;      // the dish the station produces
    float workDuration = 5;
    float timeRemain = 5;
    float clickTimeStamp = 0;
    float burnTime = 0;
    bool isPlaying = true;
    MachineStates state = MachineStates::Standby;
    std::string processSfx;
    std::string completeSfx;
    std::string burnSfx;
    std::string foodMaking;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<MachineAnimationController> animationController;
    engine::Ref<engine::GameObject> antiOverCookEffect;
    engine::Ref<MachineClockController> activeClock;  // the clock over the station while it cooks

    // The game-end message: the station stops for good.
    void Handle(const Message& message) override;
    virtual bool FillIngredent() = 0;
    virtual bool ServeFood() = 0;
    virtual void TossFood() = 0;
    virtual void BackToWorkingStatus() = 0;
    virtual void AntiCookItemState() {}

    // Tap and release of the station (the finger is not used).
    virtual void OnSelect(int finger = 0) { (void)finger; }
    virtual void OnSelectUp(int finger = 0) { (void)finger; }

    // Starts (after 0.15 s) and cuts the station's own cooking sound.
    void FoodMakingSound();
    void FoodCompletedSound();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;  // the station's clock goes with it
    void OnPress() override { OnSelect(0); }
    void OnRelease() override { OnSelectUp(0); }

protected:
    void PlayAnim(const std::string& anim, bool loop = true);
};

}  // namespace jambry
