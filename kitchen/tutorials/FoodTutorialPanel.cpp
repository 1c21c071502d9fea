/*
 * Copies the overlay and hands Init to TakeTurn as a callback, with the position captured by
 * value.
 */
#include "kitchen/tutorials/FoodTutorialPanel.h"

namespace jambry {

FoodTutorialPanel* FoodTutorialPanel::Spawn(const engine::Template& overlay, engine::Vec3 maskPos) {
    auto* panel = Copy<FoodTutorialPanel>(overlay, "new dish");
    if (panel) panel->TakeTurn([panel, maskPos] { panel->Init(maskPos); });
    return panel;
}

}  // namespace jambry
