#pragma once
// A pointer of the level map (the Play button, the tools tab), when its level is selected on the map.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class PlayBtnTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;
    int chapter = 0;
    int level = 0;

    void Handle(const Message& message) override;
};

}  // namespace jambry
