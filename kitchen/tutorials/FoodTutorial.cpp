/*
 * Answers a message that carries a position and the dish foodId, other than 1000: spawns the
 * overlay there, logs and completes.
 */
#include "kitchen/tutorials/FoodTutorial.h"

#include "kitchen/tutorials/FoodTutorialPanel.h"

namespace jambry {

void FoodTutorial::Handle(const Message& message) {
    const auto dish = IntAt(message, 0);
    const auto at = PositionAt(message, 1);
    if (!dish || !at || *dish == 1000 || *dish != foodId) return;
    FoodTutorialPanel::Spawn(overlay, *at);
    Log("tut_food_first_time", foodId);
    Complete();
}

}  // namespace jambry
