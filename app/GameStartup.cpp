#include "app/GameStartup.h"

#include "ads/APIController.h"
#include "ads/AnalyticsFacades.h"
#include "ads/FirebaseTrackings.h"
#include "ads/VarkelController.h"
#include "core/scenes/LoadingScene.h"
#include "core/scenes/StartScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jambry {

namespace {

// The core's start scene with the analytics facades, each on its own object.
void BuildStart(engine::Scene& scene) {
    BuildStartScene(scene);
    engine::GameObject::Create("FirebaseTrackings")->AddComponent<FirebaseTrackings>();
    engine::GameObject::Create("APIController")->AddComponent<APIController>();
    engine::GameObject::Create("VarkelController")->AddComponent<VarkelController>();
}

// Stands for the first level scene until the level's own scene is registered.
void BuildFirstLevelPlaceholder(engine::Scene& scene) {
    using namespace engine;
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    RectTransform::Stretch(canvasObj);
    GameObject* title = GameObject::Create("Title", canvasObj);
    RectTransform::Place(title, {0, 0}, {900, 200});
    title->AddComponent<Text>()->text = scene.name();
}

}  // namespace

void RegisterStartupScenes() {
    engine::SceneManager::Register("Start", BuildStart);
    engine::SceneManager::Register("Loading", BuildLoadingScene);
    if (!engine::SceneManager::IsRegistered("Restaurant1_1"))
        engine::SceneManager::Register("Restaurant1_1", BuildFirstLevelPlaceholder);
    AnalyticsFacades::Link();
}

}  // namespace jambry
