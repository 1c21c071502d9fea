#include "kitchen/tutorials/WaterFoodTutorialPanel.h"

#include "engine/World.h"
#include "stations/WaterMachine.h"

namespace jambry {

void WaterFoodTutorialPanel::Init(engine::Vec3 maskPos) {
    PlaySound(popUpClip);
    PlaceAt(mask.get(), maskPos);
    Freeze("drink explanation");
}

void WaterFoodTutorialPanel::OnClick() {
    if (!BeginClose()) return;
    Unfreeze();
    StartRoutine(ServeAndClose());
}

engine::Routine WaterFoodTutorialPanel::ServeAndClose() {
    co_await engine::WaitForSeconds(CloseDelay);
    // The first drink station with a finished drink that a customer ordered serves it.
    for (auto* station : engine::FindObjectsOfType<WaterMachine>())
        if (station->ServeFood()) break;
    engine::Destroy(gameObject(), CloseDelay);
}

}  // namespace jambry
