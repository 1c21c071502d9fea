#pragma once
// A small prop (coin, dish or heart) that flies from a customer along a quadratic curve to a
// target and runs an action on arrival; without a target it vanishes after a second. Finished
// props go back to PropFactory's pools. The three kinds differ only in what they carry and look.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>

namespace jambry {

class FlyingProp : public engine::Component {
public:
    static constexpr float Speed = 1.25f;

    int value = 0;  // gold of a coin, the dish id of a dish, 1 for a heart

    // Shows the prop at position with its value, then flies to target (or vanishes after 1 s).
    virtual void Init(int value, engine::Vec3 position, engine::GameObject* target, std::function<void()> action);
    // Back to the pool, hidden.
    void Dispose();

    static engine::Vec3 CalculateQuadraticBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);

protected:
    void Launch(engine::GameObject* target, std::function<void()> action);
    virtual void ReturnToPool() = 0;

private:
    engine::Routine IMove(engine::Vec3 p2, std::function<void()> action);
    engine::Routine DisposeLater();
};

}  // namespace jambry
