#include "app/Scenes.h"

#include "app/GameStartup.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Scene.h"
#include "kitchen/scene/RestaurantScenes.h"

namespace jambry {

void RegisterScenes() {
    RegisterStartupScenes();
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
    RestaurantScenes::Register();
}

}  // namespace jambry
