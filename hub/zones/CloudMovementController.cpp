#include "hub/zones/CloudMovementController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace jambry {

void CloudMovementController::Update() {
    // Map objects sit on the canvas, in reference units: 100 of them to a world unit.
    const float unit = engine::Camera::UnitsPerWorld();
    engine::Transform& t = gameObject()->transform();
    const engine::Vec3 world = t.position();
    if (world.x / unit > -15) {
        t.localPosition.x -= speed * unit * engine::Time::deltaTime();
    } else {
        engine::Vec3 to = world;
        to.x = 15 * unit;
        t.SetPosition(to);
    }
}

}  // namespace jambry
