#pragma once
// Three quick serves, then the combo bar explained; the last tap starts the level loop. It runs
// whenever its scene starts.
#include "engine/Object.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/ServePlateController.h"
#include "stations/WaterMachine.h"

namespace jambry {

class ComboTutorialController : public ScriptedTutorial {
public:
    engine::Ref<engine::GameObject> characterTutorial, coffeTutorial, breadTutorial, jamTutorial, comboTutorial;
    engine::Ref<ServePlateController> breadPlate, jamPlate;
    engine::Ref<WaterMachine> coktailPlate;

    void Start() override;
    void OnClickCharacterTut();
    void OnClickCoffeCup();
    void OnClickBread();
    void OnClickBreadJam();
    void OnClickComboTut();

private:
    engine::Routine Begin();
};

}  // namespace jambry
