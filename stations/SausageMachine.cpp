/*
 * Ties the sausage child's visibility to the steps of the cooking cycle and picks the skin at
 * start-up.
 */
#include "stations/SausageMachine.h"

#include <string>

namespace jambry {

void SausageMachine::ShowSausage(bool shown) {
    // The count check lets a station without children pass through unchanged.
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(shown);
}

void SausageMachine::StartUpSausage() {
    if (checkSkin == 0)
        if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
    ShowSausage(false);
}

void SausageMachine::OnFillAnimation() {
    PlayAnim("lv1");
    ShowSausage(true);
}

}  // namespace jambry
