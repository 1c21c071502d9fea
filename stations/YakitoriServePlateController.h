#pragma once
// A plate of up to three skewers side by side (one per station level); a tap serves the first
// skewer somebody wants, and the auto-serve booster hands over wanted skewers by itself.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/ServePlateController.h"

#include <vector>

namespace jambry {

class YakitoriServePlateController : public ServePlateController {
public:
    int foodId = 10;     // the skewer ingredient whose unlock shows the plate
    int idMachine = 0;   // the station whose level sets the number of skewers
    std::vector<engine::Ref<Food>> YakiFoods;
    std::vector<engine::Ref<engine::GameObject>> spawnPosition;  // five anchors in a row
    bool isEvent = false;
    bool isIngredientUnlocked = false;

    // The anchor of slot i at a station level: one skewer in the middle, two apart, three spread.
    static int AnchorFor(int level, int slot);

    void Start() override;
    void PlateUpdate() override;
    bool StoreCookedFood(int id) override;
    void ServeFood() override;
    void OnSelect(int finger = 0) override {
        (void)finger;
        ServeFood();
    }
};

}  // namespace jambry
