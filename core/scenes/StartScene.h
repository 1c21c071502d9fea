#pragma once
// The builder of the "Start" scene: the persistent services of the game core, each on its own
// object so that each keeps its own rule for a duplicate, the remote-configuration reader and the
// start screen with its Play button.
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace jambry {

// The core part of the start scene; returns the start screen's canvas.
engine::GameObject* BuildStartScene(engine::Scene& scene);

}  // namespace jambry
