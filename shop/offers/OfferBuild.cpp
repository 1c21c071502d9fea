#include "shop/offers/OfferBuild.h"

#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::GameObject* OfferBuild::PopupRoot(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("level_popup");
    engine::UiBuild::AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
    return root;
}

engine::GameObject* OfferBuild::Frame(engine::GameObject* root, const std::string& name, const std::string& sprite,
                                      engine::Vec2 size) {
    return engine::UiBuild::AddImage(root, name, sprite, {0, 0}, size)->gameObject();
}

engine::Button* OfferBuild::Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                   engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                   std::function<void()> onClick, int fontSize) {
    auto* button = engine::UiBuild::AddButton(parent, name, sprite, pos, size, label, fontSize);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Text* OfferBuild::Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                engine::Vec2 pos, engine::Vec2 size, int fontSize) {
    return engine::UiBuild::AddText(parent, name, text, pos, size, fontSize);
}

std::string OfferBuild::Loc(const std::string& key, const std::string& fallback) {
    std::string text = engine::Localization::Get(key);
    if (text.empty() || text == key) return fallback;
    return text;
}

}  // namespace jambry
