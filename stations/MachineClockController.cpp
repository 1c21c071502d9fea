/*
 * Shows at most one dial at a time over a station and fills it. Spawn copies the clock from a
 * template; after that each SetFillAmount picks a dial from the cooking flag and the fill,
 * switches if the choice changed, and writes the fill to the layer with the same index.
 * currentActiveClock carries the choice from call to call.
 */
#include "stations/MachineClockController.h"

#include "engine/Log.h"
#include "engine/Tween.h"
#include "stations/StationFx.h"

namespace jambry {

namespace {
// The switch to the warning dial is fixed; fillThreshold is not consulted.
constexpr float kWarningFill = 0.75f;

// The range check also covers -1, the index for no dial, so callers can pass currentActiveClock as
// it is.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}
}  // namespace

MachineClockController* MachineClockController::Spawn(const engine::Template& clockTemplate, engine::Vec3 spawnPos) {
    if (!clockTemplate) return nullptr;
    auto* canvas = engine::GameObject::FindByName("CanvasWorld");
    if (!canvas) engine::Log::Warning("Station clock: no \"CanvasWorld\" in the scene; the clock stays at the root");
    auto* obj = engine::Instantiate(clockTemplate, spawnPos, canvas);
    if (!obj) return nullptr;
    obj->transform().localRotation = 0;
    auto* clock = obj->GetComponentInChildren<MachineClockController>(true);
    if (!clock) engine::Log::Warning("Station clock: the template has no MachineClockController");
    return clock;
}

void MachineClockController::HideDial(int index) {
    if (auto* dial = At(clocks, index)) dial->SetActive(false);
}

void MachineClockController::ShowClock(int index) {
    auto* dial = At(clocks, index);
    if (!dial) return;
    dial->SetActive(true);
    // Zeroed first so that the dial grows from nothing to full size.
    dial->transform().localScale = engine::Vec3::Zero();
    engine::Tweens::Scale(dial, engine::Vec3::One(), 0.5f)
        .SetEase(engine::Ease::OutQuint)
        .SetId(StationFx::Key("clock", 1000, true));
}

void MachineClockController::SwitchTo(int index, bool popIn) {
    // Callers may repeat the same index; without this return each call would restart the pop-in.
    if (currentActiveClock == index) return;
    HideDial(currentActiveClock);
    currentActiveClock = index;
    if (popIn) {
        ShowClock(index);
    } else if (auto* dial = At(clocks, index)) {
        dial->SetActive(true);
    }
}

// The warning test is strict: a waiting dish at 0.75 stays on dial 1, and at 0.76 moves to dial 2,
// which appears at once without the pop-in. While cooking, even 0.9 stays on dial 0.
void MachineClockController::SetFillAmount(float fillAmount, bool isCooking) {
    if (isCooking)
        SwitchTo(0, true);
    else if (fillAmount > kWarningFill)
        SwitchTo(2, false);
    else
        SwitchTo(1, true);
    if (auto* fill = At(clockFillLayers, currentActiveClock)) fill->SetFillAmount(fillAmount);
}

void MachineClockController::HideClock() {
    for (auto& dial : clocks)
        if (auto* d = dial.get()) d->SetActive(false);
    // With -1 here the next SetFillAmount sees a change and shows its dial again.
    currentActiveClock = -1;
}

void MachineClockController::Dispose() {
    if (gameObject()) engine::Destroy(gameObject());
}

}  // namespace jambry
