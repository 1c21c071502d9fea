#pragma once
// Taps on objects through the real hit test, as a person aims: at the object's centre on the
// screen, reaching whatever is topmost there. The tap is delivered by the next frame.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// The first shown object of that name under root (root included), depth first.
inline engine::GameObject* ShownNamed(engine::GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = ShownNamed(root->GetChild(i), name)) return found;
    return nullptr;
}

// Queues a tap at obj's centre. Fails, naming what would take the tap instead, when obj is
// missing, hidden or covered.
inline ::testing::AssertionResult TapOn(const engine::GameObject* obj) {
    if (!obj) return ::testing::AssertionFailure() << "nothing to tap";
    if (!obj->activeInHierarchy()) return ::testing::AssertionFailure() << obj->Path() << " is not shown";
    if (engine::Input::Tap(obj)) return ::testing::AssertionSuccess();
    engine::Vec2 at;
    if (!engine::Input::ScreenCentre(obj, at)) return ::testing::AssertionFailure() << obj->Path() << " has no place on the screen";
    const auto hit = engine::Input::Raycast(at);
    return ::testing::AssertionFailure() << obj->Path() << " is covered by "
                                         << (hit.element ? hit.element->Path() : std::string("nothing"));
}

// Where obj is on the screen now: the point of a second press, made later at the same place
// whatever lies there by then (the button may have gone or been covered since the first).
inline engine::Vec2 CentreOf(const engine::GameObject* obj) {
    engine::Vec2 at;
    if (obj) engine::Input::ScreenCentre(obj, at);
    return at;
}

// Two quick taps: one on obj through the hit test, and a second press a frame later where obj
// was, whatever lies there by then. The first is delivered by the frames between; the second is
// queued for the caller's next frame. Fails as TapOn does when the first cannot land.
inline ::testing::AssertionResult TapTwice(const engine::GameObject* obj, int framesBetween = 1) {
    const engine::Vec2 at = CentreOf(obj);
    auto first = TapOn(obj);
    if (!first) return first;
    engine::World::Current().Advance(framesBetween);
    engine::Input::TapAt(at);
    return first;
}

// Queues a finger put down at from, moved to to in a few steps and lifted there (a drag that
// scrolls a list instead of tapping it).
inline void QueueDrag(engine::Vec2 from, engine::Vec2 to) {
    engine::Input::PushPointer(engine::PointerPhase::Down, from);
    for (int k = 1; k <= 4; ++k)
        engine::Input::PushPointer(engine::PointerPhase::Move,
                                   {from.x + (to.x - from.x) * static_cast<float>(k) / 4,
                                    from.y + (to.y - from.y) * static_cast<float>(k) / 4});
    engine::Input::PushPointer(engine::PointerPhase::Up, to);
}

}  // namespace testsupport
