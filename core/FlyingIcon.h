#pragma once
// The two-leg flight of a reward icon: a copy of the icon's template flies out to a random point
// near its start (quintic ease-out), then to its target (quadratic ease-in), and is removed on
// arrival. Each leg is a tween with its own id, so icons launched together never share one.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace jambry {

class FlyingIcon {
public:
    struct Flight {
        engine::Vec3 start;
        engine::Ref<engine::GameObject> target;  // the flight ends where it is on arrival
        float firstLeg = 0.5f;
        float secondLeg = 0.5f;
        float spread = 1.5f;  // the first leg ends within this of the start on x and y
        std::string id;  // tween id: id + "_out" and id + "_in"
        std::function<void()> onArrive{};
    };
    // The copy, or null when the template is empty.
    static engine::GameObject* Launch(const engine::Template& icon, engine::GameObject* parent, Flight flight);
    // id + i + the current game time, the ids of the game's icon flights.
    static std::string TweenId(const std::string& prefix, int i);
};

}  // namespace jambry
