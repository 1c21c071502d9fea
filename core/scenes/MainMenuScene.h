#pragma once
// The core's pieces of the hub scene: the energy counter and the shared reward popup, and a plain
// "MainMenu" with only those two (the core's own tests use it; the app registers the full hub
// scene of the hub library).
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <string>

namespace jambry {

class RewardPanelController;

void BuildMainMenuScene(engine::Scene& scene);
// The energy counter with its buy button and flying icons, under canvas.
void BuildHubEnergyBar(engine::GameObject* canvas);
// The shared reward popup (inactive until Init) and the shop icon its items fly to, under canvas.
RewardPanelController* BuildHubRewardPopup(engine::GameObject* canvas);
// An icon that flies to a counter: a small picture of the sprite.
engine::Template FlyingIconTemplate(const std::string& sprite);

}  // namespace jambry
