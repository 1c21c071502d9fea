#include "app/Scenes.h"

#include "app/GameStartup.h"
#include "hub/scene/HubScene.h"
#include "engine/Scene.h"
#include "kitchen/scene/RestaurantScenes.h"

namespace jambry {

void RegisterScenes() {
    RegisterStartupScenes();
    engine::SceneManager::Register("MainMenu", BuildHubScene);
    RestaurantScenes::Register();
}

}  // namespace jambry
