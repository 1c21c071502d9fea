#pragma once
// The heart goal, when the first customer takes a seat in a level whose goal is hearts.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class HeartGoalTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;

    void Handle(const Message& message) override;
};

}  // namespace jambry
