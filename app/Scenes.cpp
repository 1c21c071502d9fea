#include "app/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jambry {
namespace {

// The first scene: a full-screen background and the game's title.
void BuildStart(engine::Scene&) {
    using namespace engine;
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    RectTransform::Stretch(canvasObj);

    GameObject* bg = GameObject::Create("Background", canvasObj);
    RectTransform::Stretch(bg);
    auto* image = bg->AddComponent<Image>();
    image->sprite = "bg_start";

    GameObject* title = GameObject::Create("Title", canvasObj);
    RectTransform::Place(title, {0, 320}, {900, 200});
    auto* text = title->AddComponent<Text>();
    text->text = "jambry";
    text->fontSize = 120;
    text->color = Color::White();
}

}  // namespace

void RegisterScenes() { engine::SceneManager::Register("Start", BuildStart); }

}  // namespace jambry
