#pragma once
// The game's start: the "Start" and "Loading" scenes and the links from the game core to the
// services of the layers above it.
namespace jambry {

// Registers "Start" and "Loading" and sets the core's service links.
void RegisterStartupScenes();

}  // namespace jambry
