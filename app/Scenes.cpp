#include "app/Scenes.h"

#include "app/GameStartup.h"

namespace jambry {

void RegisterScenes() { RegisterStartupScenes(); }

}  // namespace jambry
