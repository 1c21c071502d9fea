/*
 * Walks a list of steps: Begin resets the walk and Next moves it on by one, doing nothing once
 * finished until Begin runs again.
 */
#include "engine/StepMachine.h"

namespace engine {

void StepMachine::Begin() {
    for (auto& s : steps)
        if (auto* o = s.get()) o->SetActive(false);
    current_ = -1;
    finished_ = false;
    Next();
}

void StepMachine::Next() {
    if (finished_) return;
    if (current_ >= 0 && current_ < static_cast<int>(steps.size()))
        if (auto* o = steps[static_cast<std::size_t>(current_)].get()) o->SetActive(false);
    ++current_;
    if (current_ < static_cast<int>(steps.size())) {
        if (auto* o = steps[static_cast<std::size_t>(current_)].get()) o->SetActive(true);
        return;
    }
    current_ = -1;
    finished_ = true;
    // finished_ is already set here, so the callback can call Begin to restart.
    if (onFinished) onFinished();
}

}  // namespace engine
