#pragma once
// The cycle shared by the stations that need no ingredient tap: whenever one of their plates is
// empty they make their dish by themselves, and they stop when every plate is full. A batch
// station fills every empty plate with one batch; a one-plate station (the koucha station, the
// cocktail shaker) moves to the plate it fills and can be tapped to serve from its first filled
// plate. They never burn. Each station kind gives its differences in an AutoCycleTraits table and
// overrides the look steps where they differ.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "stations/LevelService.h"
#include "stations/Machine.h"
#include "stations/MachineClockController.h"
#include "stations/ServePlateController.h"

#include <string>
#include <vector>

namespace jambry {

struct AutoCycleTraits {
    bool onePlate = false;            // one plate per cycle (else every empty plate at once)
    bool workByLevel = false;         // the work time is divided by the station level
    float startWait = 0;              // 0: one frame, else seconds before the first fill
    bool stopSoundAtDone = true;      // the making sound stops when the work is done (else at the hand-over)
    bool instantEffectRaised = false; // instant-cook effect 1 unit nearer the camera
};

class AutoCycleMachine : public Machine {
public:
    static constexpr int NoPlate = 9;

    engine::Ref<engine::GameObject> clockPos;
    engine::Template clockTemplate;
    std::vector<engine::Ref<ServePlateController>> plates;
    engine::Template instantCookEffect;
    bool isMachineUnlock = false;
    int plateIndex = NoPlate;             // the plate being filled (one-plate stations)
    engine::Vec3 defaultKouchaPos;        // home local position (one-plate stations)
    std::string foodServeSfx;             // a serve by tapping the station

    explicit AutoCycleMachine(AutoCycleTraits traits = {}) : traits_(traits) {}
    const AutoCycleTraits& traits() const { return traits_; }

    bool FillIngredent() override;
    bool ServeFood() override { return false; }  // never hands a dish straight to a customer
    void TossFood() override {}
    void BackToWorkingStatus() override {}
    // One-plate stations: a tap serves a waiting customer from the first filled plate.
    void OnSelect(int finger = 0) override;

    // The first plate that is shown and empty, kept in plateIndex; NoPlate when there is none.
    int GetReadyMachine();
    // Some shown plate is empty.
    bool HasEmptyPlate() const;

    void Start() override;
    void Update() override;

protected:
    virtual void ApplyStartupLook();             // skins and pictures by level
    virtual void OnFillAnimation() { PlayAnim("lv1"); }
    virtual void OnDoneAnimation() { PlayAnim("lv1", false); }
    virtual void OnIdleAnimation() { PlayAnim("idle", false); }
    // One-plate stations: where the station stands while it fills plate a.
    virtual void MoveToPlate(int a);
    virtual void OnStandbyFrame() {}

    int StationLevel() const;
    int IngredientLevel(int ingredient) const;
    static bool IsEmpty(const ServePlateController* plate);
    void HandOver();

    AutoCycleTraits traits_;
    LevelService<ICustomerService> customers_;

private:
    engine::Routine StartUp();
    bool StartUpFill();
};

}  // namespace jambry
