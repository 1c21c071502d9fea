#include "kitchen/tutorials/PlayBtnTutorial.h"

#include "engine/Log.h"

namespace jambry {

void PlayBtnTutorial::Handle(const Message& message) {
    const auto c = IntAt(message, 0);
    const auto l = IntAt(message, 1);
    if (!c || !l || *c != chapter || *l != level) return;
    isCompleted = true;
    if (overlay) {
        LockBack();
        engine::Instantiate(overlay);
    } else {
        // The pointer is hub content; without it the player goes on alone (the key stays usable).
        engine::Log::Warning("{}: no pointer template, skipped", name);
    }
    UnRegister();
}

}  // namespace jambry
