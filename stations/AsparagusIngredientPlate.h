#pragma once
// A plate of cooked asparagus pieces (one slot per station level) used as a topping: each tap puts
// one piece on the first of its target plates whose dish takes it.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/ServePlateController.h"

#include <vector>

namespace jambry {

class AsparagusIngredientPlate : public ServePlateController {
public:
    int idMachine = 0;  // the station whose level sets the number of slots
    std::vector<engine::Ref<Food>> asparagus;
    std::vector<engine::Ref<ServePlateController>> plates;  // the plates it tops
    std::vector<engine::Ref<engine::GameObject>> spawnPosition;

    void OnSelect(int finger = 0) override;
    void OnSelectUp(int finger = 0) override { (void)finger; }
    // Fills every empty slot; true when at least one was filled.
    bool StoreCookedFood(int id) override;
    void ServeFood() override;
    // Tops the first active target plate that takes this plate's id.
    bool AddIngredient();
    using ServePlateController::AddIngredient;
};

}  // namespace jambry
