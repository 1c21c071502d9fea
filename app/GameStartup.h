#pragma once
// The game's start: the "Start" and "Loading" scenes, the placeholder of the first level scene, and
// the links from the game core to the services of the layers above it.
namespace jambry {

// Registers "Start" and "Loading" (and "Restaurant1_1" while no level scene of that name exists)
// and sets the core's service links.
void RegisterStartupScenes();

}  // namespace jambry
