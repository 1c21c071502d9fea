#pragma once
// The sample's own walk-through (--auto): it taps through the demo the way a person would (login,
// events, the JSON check, a leaderboard score, a notification claim, a house picture and a house
// video with their countdowns) and ends the run, reporting the first step that did not come true.
#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace jambry::sample {

class SampleScript : public engine::Component {
public:
    // Frames each step may take (1/60 s of game time each).
    int stepFrames = 3600;
    bool finished = false;
    bool failed = false;
    std::string failure;

    void Start() override;

private:
    engine::Routine Run();
    // Waits until done() holds; false (and the failure noted) when the step's frames ran out.
    engine::Routine Until(std::string step, std::function<bool()> done, std::shared_ptr<bool> ok);
};

}  // namespace jambry::sample
