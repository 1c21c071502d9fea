#pragma once
// The scene registry: every scene the game can load, by name, in the current world.

namespace jambry {

// Registers the builder of every scene ("Start" first).
void RegisterScenes();

}  // namespace jambry
