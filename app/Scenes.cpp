#include "app/Scenes.h"

#include "app/GameStartup.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Scene.h"

namespace jambry {

void RegisterScenes() {
    RegisterStartupScenes();
    engine::SceneManager::Register("MainMenu", BuildMainMenuScene);
}

}  // namespace jambry
