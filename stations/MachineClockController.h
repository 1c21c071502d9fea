#pragma once
// The radial clock over a station: dial 0 fills while the dish cooks, dial 1 while a ready dish
// waits, and the warning dial 2 replaces it once more than three quarters of the wait is gone.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

#include <vector>

namespace jambry {

class MachineClockController : public engine::Component {
public:
    int currentActiveClock = -1;  // -1 none, 0 cooking, 1 burning, 2 burning late
    std::vector<engine::Ref<engine::GameObject>> clocks;
    std::vector<engine::Ref<engine::Image>> clockFillLayers;
    float fillThreshold = 0.75f;

    // A copy of the clock template at spawnPos (no rotation) under the scene object "CanvasWorld".
    static MachineClockController* Spawn(const engine::Template& clockTemplate, engine::Vec3 spawnPos);

    void SetFillAmount(float fillAmount, bool isCooking);
    void HideClock();
    void Dispose();

private:
    void ShowClock(int index);
    void HideDial(int index);
    void SwitchTo(int index, bool popIn);
};

}  // namespace jambry
