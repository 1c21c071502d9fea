#pragma once
// The builder of the hub scene "MainMenu" from its layout file "Scenes/MainMenu": the HUD, the
// restaurant maps of the three zones (one is copied in at start-up), the level map, the energy
// counter, the shared reward popup, the popup templates and the quit popup; then the hub's panels
// (BuildHubPanels) add themselves.
#include "engine/Scene.h"

namespace jambry {

void BuildHubScene(engine::Scene& scene);

}  // namespace jambry
