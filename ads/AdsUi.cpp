/*
 * Builds the basic pieces of the ad screens as child objects. AddImage is the base: AddButton
 * makes its button out of an image plus an optional label, and PopupRoot uses it for the shade.
 * Each builder returns the component or object so that the caller can adjust it further.
 */
#include "ads/AdsUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace jambry {

using engine::GameObject;

engine::Image* AdsUi::AddImage(GameObject* parent, const std::string& name, const std::string& sprite, engine::Vec2 pos,
                               engine::Vec2 size) {
    auto* obj = GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* image = obj->AddComponent<engine::Image>();
    image->sprite = sprite;
    return image;
}

engine::Text* AdsUi::AddText(GameObject* parent, const std::string& name, const std::string& text, engine::Vec2 pos,
                             engine::Vec2 size, int fontSize) {
    auto* obj = GameObject::Create(name, parent);
    engine::RectTransform::Place(obj, pos, size);
    auto* label = obj->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // The label takes no taps itself, so a press on a button's text reaches the button beneath it.
    label->raycastTarget = false;
    return label;
}

engine::Button* AdsUi::AddButton(GameObject* parent, const std::string& name, const std::string& sprite,
                                 engine::Vec2 pos, engine::Vec2 size, const std::string& label, int fontSize) {
    auto* image = AddImage(parent, name, sprite, pos, size);
    // The label is inset so that text stays off the edges: a 300 by 100 button gets a 280 by 90
    // label.
    if (!label.empty()) AddText(image->gameObject(), "Label", label, {0, 0}, {size.x - 20, size.y - 10}, fontSize);
    return image->gameObject()->AddComponent<engine::Button>();
}

GameObject* AdsUi::PopupRoot(GameObject* parent, const std::string& name) {
    GameObject* root = GameObject::Create(name, parent);
    // The null test must come first, since RootOf is asked only about a real parent. A popup
    // already on a canvas keeps that canvas and its order.
    if (!parent || !engine::Canvas::RootOf(parent)) root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    engine::RectTransform::Stretch(root);
    auto* shade = AddImage(root, "Shade", "", {0, 0}, {1080, 1920});
    shade->color = {0, 0, 0, 0.6f};
    return root;
}

}  // namespace jambry
