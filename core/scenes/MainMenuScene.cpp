/*
 * Builds the energy bar and the reward popup of the hub, and a small scene holding just those two
 * over a background. Each builder creates the objects, adds the controller that drives them and
 * stores the parts in the controller's fields, so a part that is renamed or removed here must be
 * followed there. Button callbacks hold the controller through a Ref and check it on each press,
 * so a press after the controller is gone does nothing. Icons and reward rows that are needed
 * later are passed on as templates, functions that build a new object under a given parent.
 */
#include "core/scenes/MainMenuScene.h"

#include "core/EnergyController.h"
#include "core/RewardItemController.h"
#include "core/RewardPanelController.h"
#include "core/SceneMusic.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>

namespace jambry {

namespace {

using engine::GameObject;
using engine::Vec2;

// raycastTarget keeps the engine's default here, since buttons are built on this picture too;
// callers clear it on pictures that must not take taps.
engine::Image* AddMenuImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
    auto* obj = GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    return image;
}

// White by default (on the buttons and the energy bar); the popup's texts take the theme's ink.
engine::Text* AddMenuText(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                      int fontSize, engine::Color color = Theme::kOnDark) {
    auto* obj = GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // A label lies over its button, so it must let the tap through to the picture below.
    label->raycastTarget = false;
    label->color = color;
    return label;
}

// The button sits on the same object as its picture, and callers rely on that when they take
// gameObject() to show or hide the whole button. An empty label adds no text object.
engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                          const std::string& label) {
    auto* image = AddMenuImage(parent, name, sprite, pos, size);
    if (!label.empty()) AddMenuText(image->gameObject(), "Label", label, {0, 0}, size, 40);
    return image->gameObject()->AddComponent<engine::Button>();
}

// An icon that flies to a counter: a small picture.
}  // namespace

engine::Template FlyingIconTemplate(const std::string& sprite) {
    // The sprite name is captured by value because the template runs later, when the caller's
    // string may be gone.
    return [sprite](GameObject* parent) {
        auto* image = AddMenuImage(parent, "FlyIcon_" + sprite, sprite, {0, 0}, {90, 90});
        image->raycastTarget = false;
        return image->gameObject();
    };
}

void BuildHubEnergyBar(GameObject* canvas) {
    GameObject* bar = GameObject::Create("EnergyBar", canvas);
    engine::RectTransform::Place(bar, {-300, 860}, {420, 110});
    AddMenuImage(bar, "Frame", "energy_bar_frame", {0, 0}, {420, 110})->raycastTarget = false;
    // The controller is added before the icon because the icon's sprite name comes from its
    // imageEneryIcons list. Entry 0 is also used for the flying energy icon, and entry 1 for the
    // unlimited one.
    auto* energy = bar->AddComponent<EnergyController>();
    auto* icon = AddMenuImage(bar, "EnergyIcon", energy->imageEneryIcons[0], {-170, 0}, {100, 100});
    icon->raycastTarget = false;
    energy->energyIcon = icon;
    energy->energyCount = AddMenuText(bar, "EnergyCount", "0", {-90, 0}, {80, 80}, 52);
    energy->timeCountDown = AddMenuText(bar, "TimeCountDown", "", {40, 0}, {180, 80}, 40);
    auto* buy = AddButton(bar, "BuyEnergyBtn", "btn_plus", {170, 0}, {80, 80}, "+");
    // Hidden from the start; the controller gets the object below and with it the means to show
    // it.
    buy->gameObject()->SetActive(false);
    energy->buyEnergyBtn = buy->gameObject();
    engine::Ref<EnergyController> ref(energy);
    buy->onClick.AddListener([ref] {
        if (auto* e = ref.get()) e->OpenBuyEnergyPanel();
    });
    energy->flyEnergyIcon = FlyingIconTemplate(energy->imageEneryIcons[0]);
    energy->flyUnlimitedEnergyIcon = FlyingIconTemplate(energy->imageEneryIcons[1]);
    energy->cameraCanvas = canvas;
}

RewardPanelController* BuildHubRewardPopup(GameObject* canvas) {
    GameObject* popup = GameObject::Create("RewardPopup", canvas);
    engine::RectTransform::Stretch(popup);
    // The controller sits on the outer object, which stays active, while only the inner panel is
    // switched off. On the panel itself it would be inactive together with the popup.
    auto* reward = popup->AddComponent<RewardPanelController>();

    GameObject* panel = GameObject::Create("Panel", popup);
    engine::RectTransform::Stretch(panel);
    panel->AddComponent<engine::Animator>("Popup");
    AddMenuImage(panel, "Shade", "popup_shade", {0, 0}, {1080, 1920});
    AddMenuImage(panel, "Frame", "popup_frame", {0, 0}, {900, 900})->raycastTarget = false;
    AddMenuText(panel, "Title", engine::Localization::Get("reward_popup_title"), {0, 360}, {800, 120}, 64, Theme::kInk);
    GameObject* layer = GameObject::Create("RewardLayer", panel);
    engine::RectTransform::Place(layer, {0, 60}, {800, 480});
    layer->AddComponent<engine::VerticalLayoutGroup>();

    engine::Ref<RewardPanelController> ref(reward);
    // Shared by both claim buttons, so claiming works the same in either layout.
    auto claim = [ref] {
        if (auto* r = ref.get()) r->OnClickClaim();
    };
    // There are two button layouts in one place. The single claim button spans -180 to 180 and
    // would cover parts of the pair, which spans -370 to -30 for Claim1Btn and 30 to 370 for the
    // video button. Show either the first or the other two.
    auto* claimBtn = AddButton(panel, "ClaimBtn", "btn_green", {0, -330}, {360, 120}, engine::Localization::Get("reward_popup_claim"));
    claimBtn->onClick.AddListener(claim);
    auto* claim1Btn = AddButton(panel, "Claim1Btn", "btn_green", {-200, -330}, {340, 120}, engine::Localization::Get("reward_popup_claim"));
    claim1Btn->onClick.AddListener(claim);
    auto* videoBtn = AddButton(panel, "VideoRewardBtn", "btn_video", {200, -330}, {340, 120}, "x2");
    videoBtn->onClick.AddListener([ref] {
        if (auto* r = ref.get()) r->OnClickWatchAds();
    });
    // Switched off only after its children are built.
    panel->SetActive(false);

    // Placed on the canvas and not in the panel, so it stays visible when the panel is hidden;
    // being created after the popup, it is drawn over it.
    auto* shopIcon = AddMenuImage(canvas, "ShopIcon", "icon_shop", {420, -860}, {120, 120});
    shopIcon->raycastTarget = false;

    reward->rewardPanel = panel;
    reward->rewardLayer = layer;
    reward->claimBtn = claimBtn->gameObject();
    reward->claim1Btn = claim1Btn->gameObject();
    reward->videoRewardBtn = videoBtn->gameObject();
    reward->shopIcon = shopIcon->gameObject();
    reward->flyItemIcon = FlyingIconTemplate("icon_item");
    // Builds one reward row. The sprite and the "0" are only starting values; the row's
    // RewardItemController is given the icon and the text so that they can be set for the actual
    // reward.
    reward->itemReward = [](GameObject* parent) {
        auto* rowImage = AddMenuImage(parent, "RewardItem", "reward_row", {0, 0}, {760, 110});
        rowImage->raycastTarget = false;
        GameObject* row = rowImage->gameObject();
        auto* item = row->AddComponent<RewardItemController>();
        auto* icon = AddMenuImage(row, "Icon", item->itemSprites[0], {-300, 0}, {90, 90});
        icon->raycastTarget = false;
        item->itemImage = icon;
        item->itemQuantityTxt = AddMenuText(row, "Quantity", "0", {120, 0}, {400, 90}, 48, Theme::kInk);
        return row;
    };
    return reward;
}

void BuildMainMenuScene(engine::Scene&) {
    GameObject* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<engine::Canvas>();
    canvasObj->AddComponent<SceneMusic>()->clip = "music_menu";
    engine::RectTransform::Stretch(canvasObj);
    AddMenuImage(canvasObj, "Background", "bg_main_menu", {0, 0}, {1080, 1920})->raycastTarget = false;
    BuildHubEnergyBar(canvasObj);
    // Built last, so the popup is drawn over the energy bar and the background.
    BuildHubRewardPopup(canvasObj);
}

}  // namespace jambry
