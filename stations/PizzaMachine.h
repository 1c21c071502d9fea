#pragma once
// The pizza oven: bakes the pizza its plate assembled and serves it straight to the waiting
// customer with the least patience left who ordered it; with the auto-serve booster it serves by
// itself as soon as somebody wants the pizza.
#include "stations/BurnTimerMachine.h"

#include <vector>

namespace jambry {

class PizzaMachine : public BurnTimerMachine {
public:
    engine::Ref<engine::GameObject> foodPos;  // where the served pizza is made
    engine::Template autoServeEffect;
    std::vector<int> cookableFoodIds;
    int activeFoodId = 0;  // the pizza in the oven, 0 when none

    PizzaMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.handOver = BurnTimerTraits::HandOver::Customer;
        t.data = BurnTimerTraits::Data::EventAlways;
        t.managedCollider = false;
        t.cookingSound = false;
        t.hideEffectOnLeave = false;
        t.instantEffectRaised = false;
        t.colliderOnAtSecondChance = false;
        return t;
    }

    bool FillIngredent() override;
    bool ServeFood() override;
    void OnSelect(int finger = 0) override;

protected:
    void ApplyStartupLook() override;
    bool HandOverDish() override;
    bool CompletedFrame() override;
    int TossedFoodId() const override { return activeFoodId; }

private:
    LevelService<IFoodPool> pool_;
    LevelService<ICustomerService> customers_;
};

}  // namespace jambry
