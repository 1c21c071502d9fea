#pragma once
// Taps on objects through the real hit test, as a person aims: at the object's centre on the
// screen, reaching whatever is topmost there. The tap is delivered by the next frame.
#include "engine/GameObject.h"
#include "engine/Input.h"

#include <gtest/gtest.h>

namespace testsupport {

// Queues a tap at obj's centre. Fails, naming what would take the tap instead, when obj is
// missing, hidden or covered.
inline ::testing::AssertionResult TapOn(const engine::GameObject* obj) {
    if (!obj) return ::testing::AssertionFailure() << "nothing to tap";
    if (!obj->activeInHierarchy()) return ::testing::AssertionFailure() << obj->Path() << " is not shown";
    if (engine::Input::Tap(obj->Path())) return ::testing::AssertionSuccess();
    engine::Vec2 at;
    if (!engine::Input::ScreenCentre(obj, at)) return ::testing::AssertionFailure() << obj->Path() << " has no place on the screen";
    const auto hit = engine::Input::Raycast(at);
    return ::testing::AssertionFailure() << obj->Path() << " is covered by "
                                         << (hit.element ? hit.element->Path() : std::string("nothing"));
}

// Queues a tap at the point where obj is now, whatever lies there by then: a second press of a
// button that may have gone or been covered since the first.
inline void TapWhere(const engine::GameObject* obj) {
    engine::Vec2 at;
    if (obj && engine::Input::ScreenCentre(obj, at)) engine::Input::TapAt(at);
}

}  // namespace testsupport
