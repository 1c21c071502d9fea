#pragma once
// The first order of a dish (never dish 1000): the dish shown where its icon is.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class FoodTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;
    int foodId = 1;

    void Handle(const Message& message) override;
};

}  // namespace jambry
