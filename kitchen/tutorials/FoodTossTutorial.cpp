#include "kitchen/tutorials/FoodTossTutorial.h"

#include "kitchen/tutorials/FoodTossTutorialPanel.h"
#include "stations/Machine.h"

namespace jambry {

void FoodTossTutorial::Handle(const Message& message) {
    auto* machine = dynamic_cast<Machine*>(ObjectAt(message, 2));
    if (!machine) return;  // no station (or it is gone): wait for the next burned dish
    isCompleted = true;
    FoodTossTutorialPanel::Spawn(overlay, machine);
    Log("tut_food_burned", machine->id);
    UnRegister();
}

}  // namespace jambry
