#pragma once
// The bun holder: keeps its plates supplied by itself, flying a bun to each empty plate of its
// upgrade level, one every 0.3 s, in passes that never overlap.
#include "engine/Routine.h"
#include "stations/BunMachine.h"
#include "stations/LevelService.h"

namespace jambry {

class BurgerBunHolder : public BunMachine {
public:
    bool canServeFood = false;  // a delivery pass runs

    // The holder is not tapped.
    void OnSelect(int finger = 0) override { (void)finger; }
    void OnSelectUp(int finger = 0) override { (void)finger; }

    void Update() override;
    void OnDisable() override;

private:
    engine::Routine DeliveryPass();
    LevelService<IFoodPool> pool_;
};

}  // namespace jambry
