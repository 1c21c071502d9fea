#pragma once
// The scene registry: every scene the game can load, by name, in the current world.

namespace engine {
class Scene;
}

namespace jambry {

// The hub scene "MainMenu" with what each feature adds to it (offers, live events, rewards, the
// small reward popups).
void BuildGameHub(engine::Scene& scene);

// Registers the builder of every scene ("Start" first).
void RegisterScenes();

}  // namespace jambry
