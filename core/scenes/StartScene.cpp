/*
 * Creates the service objects of the game and then the start screen, and joins the two by giving
 * the FirebaseServiceController the screen's LoginController. A press on Play goes to that same
 * LoginController. The services come first, so they exist by the time the screen's own components
 * are added. The canvas is returned so that the caller can add to the start screen.
 */
#include "core/scenes/StartScene.h"

#include "core/AchivementController.h"
#include "core/AudioController.h"
#include "core/ButtonClickAudio.h"
#include "core/SceneMusic.h"
#include "core/Theme.h"
#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/EventManager.h"
#include "core/EventPassDataController.h"
#include "core/FirebaseServiceController.h"
#include "core/ItemEventPassDataController.h"
#include "core/LevelDataController.h"
#include "core/LoginController.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/PushNotification.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "core/account/UMPManager.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

namespace {

// Makes an object with no parent, named after the service, and returns the new component, so that
// a caller can go on to set its fields or add a second component to its object.
template <class T>
T* Service(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

engine::GameObject* BuildStartScene(engine::Scene&) {
    using namespace engine;
    Service<MessageManager>("MessageManager");
    Service<AudioController>("AudioController");
    Service<AchivementController>("AchivementController");
    Service<EventPassDataController>("EventPassDataController");
    Service<ItemEventPassDataController>("ItemEventPassDataController");
    Service<LevelDataController>("LevelDataController");
    Service<PlayerClassifyController>("PlayerClassifyController");
    // The notifications are set up on the data service's own object.
    Service<DataController>("DataController")->gameObject()->AddComponent<PushNotification>();
    Service<EventDataController>("EventDataController");
    Service<EventManager>("EventManager");
    Service<UIController>("UIController");
    Service<SceneController>("SceneController");
    // Unlike the other services, this one is looked up first, so building the scene again with an
    // instance alive creates no second object.
    if (!UMPManager::Instance()) Service<UMPManager>("UMPManager");
    auto* reader = Service<FirebaseServiceController>("FirebaseServiceController");

    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<Canvas>();
    RectTransform::Stretch(canvasObj);
    auto* login = canvasObj->AddComponent<LoginController>();
    canvasObj->AddComponent<SceneMusic>()->clip = "music_menu";
    // This link has to wait until here, because the reader is created before the canvas that holds
    // the LoginController.
    reader->loginController = login;

    GameObject* bg = GameObject::Create("Background", canvasObj);
    RectTransform::Stretch(bg);
    bg->AddComponent<Image>()->sprite = "bg_start";

    GameObject* title = GameObject::Create("Title", canvasObj);
    RectTransform::Place(title, {0, 320}, {900, 200});
    auto* text = title->AddComponent<Text>();
    text->text = "jambry";
    text->fontSize = 120;
    text->color = Theme::kInk;  // on the light sky

    GameObject* play = GameObject::Create("PlayBtn", canvasObj);
    RectTransform::Place(play, {0, -520}, {520, 180});
    // The picture gives the button its visible area; the click sound and the button itself are
    // added to the same object.
    play->AddComponent<Image>()->sprite = "btn_play";
    play->AddComponent<ButtonClickAudio>()->btnClickAudio = "click";
    // The callback keeps a Ref and not a plain pointer, so a press after the LoginController is
    // destroyed is ignored.
    Ref<LoginController> loginRef = login;
    play->AddComponent<Button>()->onClick.AddListener([loginRef] {
        if (auto* l = loginRef.get()) l->OnBtnPlayClick();
    });
    GameObject* label = GameObject::Create("Label", play);
    RectTransform::Stretch(label);
    auto* playText = label->AddComponent<Text>();
    playText->text = Localization::Get("start_play");
    playText->fontSize = 64;
    // The label is stretched over the whole button and would otherwise take the tap meant for it.
    playText->raycastTarget = false;
    return canvasObj;
}

}  // namespace jambry
