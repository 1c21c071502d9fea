#pragma once
// The explanation of a level limit, at the start of the first level with that limit.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class TimeLimitTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;
    int limit = 1;  // 1 time, 2 customers

    void Handle(const Message& message) override;
};

}  // namespace jambry
