#pragma once
// The first burned dish of any station: double-tap to toss it.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class FoodTossTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;

    void Handle(const Message& message) override;
};

}  // namespace jambry
