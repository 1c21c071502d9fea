#pragma once
// An overlay that stops the game clock while it shows: it takes a freeze hold when it is added to
// the overlay and gives it back when the overlay is answered or goes away some other way (its
// scene is left while it still shows), so a freeze never outlives what froze the game.
#include "core/TimeFreeze.h"
#include "engine/Component.h"

#include <string>

namespace jambry {

class FreezeWhileShown : public engine::Component {
public:
    // Adds the hold to obj, named for the log.
    static FreezeWhileShown* On(engine::GameObject* obj, const std::string& holder);

    void Release() { TimeFreeze::Release(hold_); }
    void OnDestroy() override { Release(); }

private:
    TimeFreeze::Token hold_ = 0;
};

}  // namespace jambry
