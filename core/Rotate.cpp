#include "core/Rotate.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace jambry {

// About (0, 0, -1): clockwise seen from the camera, so the z angle goes down.
void Rotate::Update() { transform().localRotation -= DegreesPerSecond * engine::Time::deltaTime(); }

}  // namespace jambry
