/*
 * Moves a prop along a curve with a routine and then gives it back to its pool. Init places the
 * prop and calls Launch, which picks the flight or, without a target, a delayed disposal. Both
 * routes end in Dispose, where the derived class chooses the pool.
 */
#include "kitchen/FlyingProp.h"

#include "engine/Random.h"
#include "engine/Time.h"

#include <cmath>

namespace jambry {

engine::Vec3 FlyingProp::CalculateQuadraticBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void FlyingProp::Init(int value_, engine::Vec3 position, engine::GameObject* target, std::function<void()> action) {
    gameObject()->SetActive(true);
    value = value_;
    transform().SetPosition(position);
    Launch(target, std::move(action));
}

void FlyingProp::Launch(engine::GameObject* target, std::function<void()> action) {
    // Without a target the action is dropped, not run.
    if (!target) {
        StartRoutine(DisposeLater());
        return;
    }
    engine::Vec3 p2 = target->transform().position();
    StartRoutine(IMove({p2.x, p2.y, 0}, std::move(action)));
}

engine::Routine FlyingProp::DisposeLater() {
    co_await engine::WaitForSeconds(1.0f);
    Dispose();
}

engine::Routine FlyingProp::IMove(engine::Vec3 p2, std::function<void()> action) {
    float t = 0;
    const engine::Vec3 start = transform().position();
    const engine::Vec3 p0{start.x, start.y, 0};
    const float r = engine::Random::Range(-6.0f, 0.0f);
    // The control point sits up to 6 units left of the middle: from (0,0) to (4,6) with r = -3 it
    // is (-1,2).
    const engine::Vec3 p1{(p0.x + p2.x) / 2 + r, (p0.y + p2.y) / 3, 0};
    co_await engine::WaitForSeconds(0.1f);
    while (true) {
        engine::Vec3 at = transform().position();
        if (std::fabs(at.x - p2.x) > 0.1f || std::fabs(at.y - p2.y) > 0.1f) {
            engine::Vec3 point = CalculateQuadraticBezierPoint(t, p0, p1, p2);
            transform().SetPosition({point.x, point.y, 0});
            // At 1.25 * 2 the flight takes about 0.4 s; the clamp at 1 makes it end exactly on p2,
            // so the distance test is met.
            t = std::min(1.0f, t + engine::Time::deltaTime() * Speed * 2);
            co_await engine::NextFrame();
            continue;
        }
        if (action) action();
        co_await engine::WaitForSecondsRealtime(0.03f);
        Dispose();
        co_return;
    }
}

void FlyingProp::Dispose() {
    ReturnToPool();
    gameObject()->SetActive(false);
}

}  // namespace jambry
