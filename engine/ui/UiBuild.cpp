/*
 * Makes a child object under the parent, places it, then adds the component that draws or reacts,
 * and returns that component; its gameObject() leads back to the new object.
 */
#include "engine/ui/UiBuild.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Image* UiBuild::AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size) {
    auto* obj = GameObject::Create(name, parent);
    RectTransform::Place(obj, pos, size);
    auto* image = obj->AddComponent<Image>();
    image->sprite = sprite;
    return image;
}

Text* UiBuild::AddText(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                       int fontSize) {
    auto* obj = GameObject::Create(name, parent);
    RectTransform::Place(obj, pos, size);
    auto* label = obj->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    // The text lies over its button, so it must let taps through to the picture below.
    label->raycastTarget = false;
    return label;
}

Button* UiBuild::AddButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                           const std::string& label, int fontSize) {
    auto* image = AddImage(parent, name, sprite, pos, size);
    // The label keeps 10 units free at the left and right and 5 above and below: a 200 x 80 button
    // gets a 180 x 70 label.
    if (!label.empty()) AddText(image->gameObject(), "Label", label, {0, 0}, {size.x - 20, size.y - 10}, fontSize);
    return image->gameObject()->AddComponent<Button>();
}

}  // namespace engine
