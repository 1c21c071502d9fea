/*
 * Builds the overlays in code, on demand: each public method returns a lambda that makes a canvas
 * root, attaches one panel component and fills its fields. Root adds the shade whose click calls
 * the panel's OnClick, Mask adds the ring with its hand, and MessageBox adds the text. Parts that
 * a panel changes later are stored in its fields, while a fixed text is set during the build and
 * its label is not kept. The message box and its labels ignore taps, so that a tap on them still
 * reaches the shade.
 */
#include "kitchen/tutorials/TutorialOverlaysBuilder.h"

#include "engine/Localization.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kitchen/tutorials/CommonFoodTutorialPanel.h"
#include "kitchen/tutorials/ConditionTutorialPanelController.h"
#include "kitchen/tutorials/FoodTossTutorialPanel.h"
#include "kitchen/tutorials/HeartTutorialPanel.h"
#include "kitchen/tutorials/ReadyCookingTutorial.h"
#include "kitchen/tutorials/WaterFoodTutorialPanel.h"

#include <string>

namespace jambry {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kOverlayOrder = 45;  // above the level's controls and panels
constexpr engine::Color kOverlayInk{0.23f, 0.16f, 0.13f, 1};

// The full-screen root: its shade takes every tap and hands it to the overlay.
template <class T>
T* Root(GameObject* parent, const char* name, GameObject*& root) {
    // Root has two results: the panel is returned, and the object it sits on goes out through
    // root, because the callers hang the mask and the message box under it.
    root = GameObject::Create(name, parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = kOverlayOrder;
    engine::RectTransform::Stretch(root);
    auto* panel = root->AddComponent<T>();
    auto* shade = GameObject::Create("Shade", root);
    engine::RectTransform::Place(shade, {0, 0}, {1080, 1920});
    auto* image = shade->AddComponent<engine::Image>();
    image->sprite = "tut_shade";
    image->raycastTarget = true;
    // The listener holds a Ref rather than the raw pointer, and looks the panel up on each click,
    // so a click that comes after the panel is gone does nothing.
    engine::Ref<T> ref(panel);
    shade->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (auto* p = ref.get()) p->OnClick();
    });
    return panel;
}

// The highlight ring with its hand, placed in the world over what the overlay explains.
GameObject* Mask(GameObject* root, float size = 1.8f) {
    auto* mask = GameObject::Create("Mask", root);
    auto* ring = mask->AddComponent<engine::SpriteRenderer>();
    ring->sprite = "tut_highlight";
    ring->size = {size, size};
    ring->sortingOrder = 60;
    auto* hand = GameObject::Create("Hand", mask);
    // The offset grows with the ring so that the hand stays at its lower right: size 2 gives (0.7,
    // -0.9) and size 1 gives (0.35, -0.45). The hand's own size stays 1.1 for every ring.
    hand->transform().localPosition = {size * 0.35f, -size * 0.45f, -0.1f};
    auto* h = hand->AddComponent<engine::SpriteRenderer>();
    h->sprite = "tut_hand";
    h->size = {1.1f, 1.1f};
    // One above the ring's 60, so the hand is drawn over the ring where they overlap.
    h->sortingOrder = 61;
    return mask;
}

// The message box near the bottom of the screen; its text. tapHint: a single tap anywhere goes on,
// and the box says so.
engine::Text* MessageBox(GameObject* root, const std::string& text, float y = -560, bool tapHint = true) {
    auto* box = GameObject::Create("MessageBox", root);
    engine::RectTransform::Place(box, {0, y}, {900, 360});
    auto* boxImage = box->AddComponent<engine::Image>();
    boxImage->sprite = "tut_textbox";
    boxImage->raycastTarget = false;  // the tap goes through to the shade
    auto* obj = GameObject::Create("Text", box);
    // Inside the 360 high box the text covers -110 to 150 around the centre, and the hint below
    // covers -170 to -110, so the two meet without overlapping.
    engine::RectTransform::Place(obj, {0, 20}, {800, 260});
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = 42;
    label->color = kOverlayInk;
    label->raycastTarget = false;
    // Without the hint the box keeps its size and the text its place; only the last line is left
    // out.
    if (!tapHint) return label;
    auto* tapObj = GameObject::Create("TapHint", box);
    engine::RectTransform::Place(tapObj, {0, -140}, {800, 60});
    auto* tap = tapObj->AddComponent<engine::Text>();
    tap->text = engine::Localization::Get("tut_tap_continue");
    tap->fontSize = 30;
    tap->color = kOverlayInk;
    tap->raycastTarget = false;
    return label;
}

}  // namespace

// The lambda runs once for each copy, so copies share no objects, and localized texts are looked
// up when a copy is built, not when the template is made.
engine::Template TutorialOverlaysBuilder::ConditionTemplate() {
    return [](GameObject* parent) {
        GameObject* root = nullptr;
        auto* panel = Root<ConditionTutorialPanelController>(parent, "ConditionTutorialPanel", root);
        panel->popUpClip = "popup";
        // The text starts empty and the label goes to the panel, which has to fill it in. A y of 0
        // puts the box at mid-screen instead of the default -560.
        panel->tutorialMessage = MessageBox(root, "", 0);
        return root;
    };
}

engine::Template TutorialOverlaysBuilder::CommonFoodTemplate() {
    return [](GameObject* parent) {
        GameObject* root = nullptr;
        auto* panel = Root<CommonFoodTutorialPanel>(parent, "FoodTutorialPanel", root);
        panel->popUpClip = "popup";
        // The mask is built without a position of its own; the panel needs this reference to move
        // it over the dish.
        panel->mask = Mask(root, 1.2f);
        MessageBox(root, engine::Localization::Get("tut_new_dish"));
        return root;
    };
}

engine::Template TutorialOverlaysBuilder::WaterFoodTemplate() {
    return [](GameObject* parent) {
        GameObject* root = nullptr;
        auto* panel = Root<WaterFoodTutorialPanel>(parent, "WaterFoodTutorialPanel", root);
        panel->popUpClip = "popup";
        // The panel's Init moves this mask to the position it is given, and a tap then makes a
        // drink station serve before the overlay is destroyed.
        panel->mask = Mask(root, 1.2f);
        MessageBox(root, engine::Localization::Get("tut_new_drink"));
        return root;
    };
}

engine::Template TutorialOverlaysBuilder::FoodTossTemplate() {
    return [](GameObject* parent) {
        GameObject* root = nullptr;
        auto* panel = Root<FoodTossTutorialPanel>(parent, "FoodTossTutorialPanel", root);
        panel->popUpClip = "popup";
        panel->mask = Mask(root, 2.0f);
        auto* focus = GameObject::Create("FocusBtn", root);
        // The object carries no image or button here; the panel receives it as a bare object to
        // work with.
        panel->focusBtn = focus;
        // A double tap on the station goes on, as the message says: no "tap to continue" here.
        MessageBox(root, engine::Localization::Get("tut_toss_food"), -560, false);
        return root;
    };
}

engine::Template TutorialOverlaysBuilder::HeartTemplate() {
    return [](GameObject* parent) {
        GameObject* root = nullptr;
        auto* panel = Root<HeartTutorialPanel>(parent, "HeartTutorialPanel", root);
        panel->popUpClip = "popup";
        panel->mask = Mask(root, 1.0f);
        // Sets the world depth to -1. PlaceAt changes only x and y, so a later move through it
        // keeps this depth.
        panel->mask->transform().SetPosition({0, 0, -1});
        panel->mask->SetActive(false);  // the first page rings nothing: a tap anywhere goes on
        panel->tutorialMessage = MessageBox(root, "");
        return root;
    };
}

engine::Template TutorialOverlaysBuilder::ReadyCookingTemplate() {
    return [](GameObject* parent) {
        GameObject* root = nullptr;
        auto* panel = Root<ReadyCookingTutorial>(parent, "ReadyCookingTutorial", root);
        panel->popUpClip = "popup";
        panel->tutorialMessage = MessageBox(root, "", 0);
        auto* hand = GameObject::Create("Hand", root);
        engine::RectTransform::Place(hand, {120, -260}, {180, 180});
        auto* handImage = hand->AddComponent<engine::Image>();
        handImage->sprite = "tut_hand";
        // The hand lies over the screen's shade, so it must let taps pass or a tap on it would not
        // reach OnClick.
        handImage->raycastTarget = false;
        hand->SetActive(false);
        // The hand starts inactive, and this list is how the panel gets hold of it.
        panel->children.push_back(hand);
        return root;
    };
}

}  // namespace jambry
