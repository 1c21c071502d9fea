/*
 * Gives the system dialogs their shared look on top of UiBuild: Root makes the full-screen base,
 * Frame goes into it, and titles, labels and buttons go into the frame or a child of it. The class
 * holds no state; the builders return what they made, so the caller can keep or adjust it.
 */
#include "core/dialogs/DialogBuild.h"

#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

namespace jambry {

engine::GameObject* DialogBuild::Root(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    engine::RectTransform::Stretch(root);
    root->AddComponent<engine::Animator>("level_popup");
    engine::UiBuild::AddImage(root, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
    return root;
}

engine::GameObject* DialogBuild::Frame(engine::GameObject* root, engine::Vec2 size) {
    return engine::UiBuild::AddImage(root, "Frame", "popup_frame", {0, 0}, size)->gameObject();
}

engine::Text* DialogBuild::Title(engine::GameObject* frame, engine::Vec2 size, const std::string& text) {
    // The band of "popup_frame" spans 3.4 % to 15.4 % of its height.
    const float band = 0.12f * size.y;
    // The band's middle lies 9.4 % below the top, hence 0.406 of the height above the centre. A
    // frame 640 high has a band of 76.8 and font 47; at 1000 the band is 120, and 74.4 is capped
    // at 58. Taking 220 off the width leaves 110 free on each side, room for a corner button.
    const int font = static_cast<int>(std::min(58.0f, band * 0.62f));
    return Label(frame, "Title", text, {0, size.y * 0.406f}, {size.x - 220, band}, font);
}

engine::Text* DialogBuild::Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                 engine::Vec2 pos, engine::Vec2 size, int fontSize) {
    auto* t = engine::UiBuild::AddText(parent, name, text, pos, size, fontSize);
    // A caller that wants another colour sets it on the returned text afterwards.
    t->color = kInk;
    return t;
}

engine::Button* DialogBuild::Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                    engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                    std::function<void()> onClick, int fontSize) {
    auto* button = engine::UiBuild::AddButton(parent, name, sprite, pos, size, label, fontSize);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

std::string DialogBuild::Loc(const std::string& key) { return engine::Localization::Get(key); }

}  // namespace jambry
