/*
 * Puts the hub together from its own builder and the parts each feature adds, and registers scene
 * builders under the names used to load them. BuildGameHub is only registered here and runs when
 * "MainMenu" is loaded, after the links and tutorial templates have been set.
 */
#include "app/Scenes.h"

#include "app/GachaWiring.h"
#include "app/GameStartup.h"
#include "app/LiveEventsWiring.h"
#include "app/OfferWiring.h"
#include "app/RewardsWiring.h"
#include "app/RewardPopupsWiring.h"
#include "core/EventManager.h"
#include "engine/Scene.h"
#include "hub/islands/IslandPanelController.h"
#include "hub/scene/HubScene.h"
#include "hub/tutorials/PlayBtnTutorialPanel.h"
#include "hub/tutorials/ToolPanelTutorial.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "kitchen/tutorials/TutorialTriggers.h"

namespace jambry {

void BuildGameHub(engine::Scene& scene) {
    // Has to run first: RewardsWiring::AddToHub looks for the MainMenuController in the scene and
    // adds nothing without it.
    BuildHubScene(scene);
    OfferWiring::AddToHub(scene);
    LiveEventsWiring::AddToHub(scene);
    RewardsWiring::AddToHub(scene);
    RewardPopupsWiring::AddToHub(scene);
}

void RegisterScenes() {
    RegisterStartupScenes();
    engine::SceneManager::Register("MainMenu", BuildGameHub);
    GachaWiring::Link();
    RewardPopupsWiring::Link();
    engine::SceneManager::Register("Zones", IslandPanelController::BuildScene);
    RestaurantScenes::Register();
    TutorialTriggers::playButtonPointer = PlayBtnTutorialPanel::Template();
    TutorialTriggers::toolPanelPointer = ToolPanelTutorial::Template();
    EventManager::definitions = &TutorialTriggers::Definitions;
}

}  // namespace jambry
