#pragma once
// A drink dispenser: makes one drink by itself, holds it, and on a tap (through its group) hands
// it straight to the waiting customer with the least patience left who wants it, then refills.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "stations/LevelService.h"
#include "stations/Machine.h"
#include "stations/MachineClockController.h"

#include <string>

namespace jambry {

class WaterMachine : public Machine {
public:
    engine::Ref<engine::GameObject> clockPos;
    engine::Template clockTemplate;
    engine::Template instantCookEffect;
    engine::Template autoServeEffect;
    engine::Ref<engine::GameObject> coffeeSpawnPos;  // where a served drink is made
    bool isEvent = false;
    std::string foodServeSfx;

    bool FillIngredent() override;
    bool ServeFood() override;
    void TossFood() override {}
    void BackToWorkingStatus() override {}

    void Start() override;
    void Update() override;

protected:
    // The steps both dispensers share.
    engine::Routine StartUp();
    virtual void ReadStartupData() {}
    bool StartRefill();
    // The cooking phase of a frame; true in the frame the drink became ready.
    bool AdvanceRefill();
    void SpawnAutoServeEffect();
    void PopStation();

    LevelService<IFoodPool> pool_;
    LevelService<ICustomerService> customers_;
    engine::Vec3 popScale_ = engine::Vec3::One();
};

}  // namespace jambry
