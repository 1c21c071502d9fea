#pragma once
// The builder of the "MainMenu" scene: for now the hub's energy counter and the shared reward
// popup on an overlay canvas; the hub fills in the rest.
#include "engine/Scene.h"

namespace jambry {

void BuildMainMenuScene(engine::Scene& scene);

}  // namespace jambry
