#pragma once
// The wine dispenser: fills a row of glasses, one per station level, and serves the first filled
// glass per tap; every serve starts the refill again, and empty glasses fill when it completes.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/WaterMachine.h"

#include <string>
#include <vector>

namespace jambry {

class WineMachine : public WaterMachine {
public:
    std::vector<engine::Ref<Food>> foods;                   // one slot per glass
    std::vector<engine::Ref<engine::GameObject>> foodSpawnPos;  // glass anchors
    int machineLevel = 1;  // number of glasses
    bool isReady = false;  // the glasses may be filled

    bool ServeFood() override;
    void OnSelect(int finger = 0) override {
        (void)finger;
        ServeFood();
    }

    void Update() override;

protected:
    void ReadStartupData() override;
    engine::GameObject* Anchor(int i);
};

}  // namespace jambry
