#pragma once
// A step-by-step state machine of scene objects: one step is active at a time; moving on
// deactivates the current step and activates the next. After the last step none is active and
// onFinished runs.
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <functional>
#include <vector>

namespace engine {

class StepMachine : public Component {
public:
    std::vector<Ref<GameObject>> steps;
    std::function<void()> onFinished;

    // Deactivates every step but the first, and activates the first.
    void Begin();
    void Next();
    // Index of the active step (-1 before Begin and after the last).
    int current() const { return current_; }

private:
    int current_ = -1;
    bool finished_ = false;
};

}  // namespace engine
