#include "app/GameStartup.h"

#include "ads/APIController.h"
#include "ads/AnalyticsFacades.h"
#include "ads/FirebaseTrackings.h"
#include "ads/VarkelController.h"
#include "app/AccountWiring.h"
#include "app/AdsWiring.h"
#include "app/LiveEventsWiring.h"
#include "app/RewardsWiring.h"
#include "app/ShopWiring.h"
#include "core/scenes/LoadingScene.h"
#include "core/scenes/StartScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "rewards/quests/QuestController.h"

namespace jambry {

namespace {

// The core's start scene with the analytics facades, each on its own object.
void BuildStart(engine::Scene& scene) {
    BuildStartScene(scene);
    engine::GameObject::Create("FirebaseTrackings")->AddComponent<FirebaseTrackings>();
    engine::GameObject::Create("APIController")->AddComponent<APIController>();
    engine::GameObject::Create("VarkelController")->AddComponent<VarkelController>();
    AdsWiring::AddToStartScene();
    AccountWiring::AddToStartScene();
    LiveEventsWiring::AddToStartScene();
    // The daily quests live across scenes; the start-up's data preparation starts them.
    engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
}

}  // namespace

void RegisterStartupScenes() {
    engine::SceneManager::Register("Start", BuildStart);
    engine::SceneManager::Register("Loading", BuildLoadingScene);
    AnalyticsFacades::Link();
    AdsWiring::Link();
    AccountWiring::Link();
    RewardsWiring::Link();
    ShopWiring::Link();
}

}  // namespace jambry
