#pragma once
// The sample's own walk-through (--auto): it taps through the demo and presses its keys the way a
// person would (login, user properties, events, the JSON check, quests, the duration watcher,
// ranking events, the progress score, finished events, the attribution id, a gift code with the
// sample's own back end, a leaderboard score, a notification claim, a house picture and a house
// video with their countdowns) and ends the run, reporting the first step that did not come true.
// Each step checks what it names: with the sample's own back end, what that back end received too.
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace jambry::backend {
class Backend;
}

namespace jambry::sample {

class SampleScript : public engine::Component {
public:
    // Frames each step may take (1/60 s of game time each).
    int stepFrames = 3600;
    // The sample's own back end (none when it talks to another one).
    backend::Backend* backend = nullptr;
    bool finished = false;
    bool failed = false;
    std::string failure;

    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<engine::Log::Capture> log_;
    engine::Routine Run();
    // Waits until done() holds; false (and the failure noted) when the step's frames ran out.
    engine::Routine Until(std::string step, std::function<bool()> done, std::shared_ptr<bool> ok);
};

}  // namespace jambry::sample
