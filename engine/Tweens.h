#pragma once
// Making and killing tweens in the current world. Include "engine/Tween.h".
#include "engine/Tween.h"

#include <functional>
#include <string>

namespace engine {

class Sequence;

class Tweens {
public:
    // Any value through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // From one number to another; onUpdate gets the current value at each step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);

    // Object tweens; each has the object as its target.
    static Tween Move(GameObject* obj, Vec3 worldPosition, float duration);
    static Tween MoveLocal(GameObject* obj, Vec3 localPosition, float duration);
    static Tween MoveX(GameObject* obj, float worldX, float duration);
    static Tween MoveY(GameObject* obj, float worldY, float duration);
    static Tween LocalMoveY(GameObject* obj, float localY, float duration);
    static Tween Scale(GameObject* obj, Vec3 localScale, float duration);
    static Tween Scale(GameObject* obj, float uniformScale, float duration);
    // The local z rotation in degrees.
    static Tween Rotate(GameObject* obj, float degrees, float duration);
    // Vibrates the local scale (position) around its start value by up to punch and comes back to
    // exactly the start. vibrato: oscillations per second (at least two in all); elasticity 0..1:
    // how far it swings back past the start.
    static Tween PunchScale(GameObject* obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(GameObject* obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Shakes the local position by random offsets of up to strength, fading, back to the start.
    static Tween ShakePosition(GameObject* obj, float duration, Vec3 strength = {1, 1, 0}, int vibrato = 10);

    static engine::Sequence Sequence();
    // Calls fn after seconds (scaled, or real time); a tween without a value, killable by id.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool realtime = false);

    // Kills every tween (sequences included) with this id; returns how many.
    static int Kill(const std::string& id, bool complete = false);
    // Kills every tween whose target is obj; returns how many.
    static int KillTarget(GameObject* obj, bool complete = false);
    static bool IsTweening(const std::string& id);
    static void KillAll(bool complete = false);
    // Tweens alive (running, waiting or paused) in the current world.
    static int ActiveCount();
};

// Shorthand for Tweens::DelayedCall.
inline Tween DelayedCall(float seconds, std::function<void()> fn, bool realtime = false) {
    return Tweens::DelayedCall(seconds, std::move(fn), realtime);
}

}  // namespace engine
