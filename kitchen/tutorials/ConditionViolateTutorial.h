#pragma once
// The breach overlay at every breach of its level condition, in every level: it never completes.
#include "kitchen/tutorials/TutorialTrigger.h"

namespace jambry {

class ConditionViolateTutorial : public TutorialTrigger {
public:
    using TutorialTrigger::TutorialTrigger;
    int condition = 1;

    void LoadFromJson() override {}  // keeps no completion: always listening

    void Handle(const Message& message) override;
};

}  // namespace jambry
