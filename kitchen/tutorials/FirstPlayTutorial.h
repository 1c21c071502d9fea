#pragma once
// Level 1-1 taught one tap at a time: the first dish (bread from the holder, through the station,
// served from the plate), which starts the level loop, then the first drink and the coins.
#include "engine/Object.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IngredientHolder.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"

namespace jambry {

class FirstPlayTutorial : public ScriptedTutorial {
public:
    static constexpr float BreadWait = 4.0f;  // fixed, not the station's work time

    engine::Ref<engine::GameObject> characterTut, orderTut, breadTut, breadMachineTut, waitTut, jamTut, sandwichJamTut,
        coinTut, colaTut;
    engine::Ref<IngredientHolder> breadHolder;
    engine::Ref<Machine> breadMachine;
    engine::Ref<ToppingIngredient> jamTopping;
    engine::Ref<ServePlateController> servePlate;
    engine::Ref<engine::GameObject> secondTut;

    void Start() override;

    void OnClickCharacterPanel();
    void OnClickOrderTut();
    void OnClickBreadTut();
    void OnClickBreadMachineTut();
    void OnClickSandwichJameTut();
    void OnClickColaTut();
    void OnClickCoinTut();

private:
    engine::Routine Begin();
    engine::Routine DelayBreadMachineTut();
};

}  // namespace jambry
