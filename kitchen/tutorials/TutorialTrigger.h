#pragma once
// A one-time explanation opened from the message bus: the shared part of the tutorial triggers.
// It reads typed payload elements (a payload too short, or another type at that element, reads as
// nothing and leaves the trigger waiting), completes itself for good and logs straight to the
// analytics service.
#include "core/GameEvent.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <optional>
#include <string>

namespace jambry {

class TutorialTrigger : public GameEvent {
public:
    using GameEvent::GameEvent;

    // The overlay the trigger opens.
    engine::Template overlay;

    void Reset() override { isCompleted = false; }
    void LoadFromJson() override { LoadCompletion(); }

    static std::optional<int> IntAt(const Message& message, std::size_t i);
    static std::optional<engine::Vec3> PositionAt(const Message& message, std::size_t i);
    static engine::Object* ObjectAt(const Message& message, std::size_t i);

protected:
    // isCompleted, then UnRegister (which records the id and saves).
    void Complete();
    // Locks back navigation the way the triggers that open a locking overlay do.
    static void LockBack();
    // The event with one integer parameter of value 1, named by code.
    static void Log(const char* event, int code);
};

}  // namespace jambry
