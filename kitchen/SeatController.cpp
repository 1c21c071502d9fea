/*
 * Shows a customer's remaining patience on the seat's bar and forwards animation names to the
 * order board.
 */
#include "kitchen/SeatController.h"

namespace jambry {

// Both limits are strict: 0.5 already picks sprite 1, and 0.2 picks sprite 2. A missing sprite
// leaves the old one.
void SeatController::UpdateWaitBar(float fillAmount) {
    size_t index = fillAmount > 0.5f ? 0 : (fillAmount > 0.2f ? 1 : 2);
    if (auto* bar = frontBar.get(); bar && index < frontBars.size()) bar->sprite = frontBars[index];
    if (auto* mask = spriteMask.get()) mask->transform().localScale = {1, fillAmount, 1};
}

void SeatController::Play(const std::string& anim) {
    if (auto* a = orderAnimator.get()) a->Play(anim);
}

}  // namespace jambry
