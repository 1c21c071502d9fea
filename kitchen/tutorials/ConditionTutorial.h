#pragma once
// The explanation of a level condition, at the start of the first level with that condition.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class ConditionTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;
    int condition = 1;  // 1 no burned dish, 2 no thrown dish, 3 no unserved customer

    void Handle(const Message& message) override;
};

}  // namespace jambry
