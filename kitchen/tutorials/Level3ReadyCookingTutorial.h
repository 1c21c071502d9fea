#pragma once
// Ready to cook, at the start of its level while chapter 3 level 1 has no finished sub-level.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class Level3ReadyCookingTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;
    int chapter = 0;
    int level = 0;

    void Handle(const Message& message) override;
};

}  // namespace jambry
