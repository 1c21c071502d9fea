/*
 * Gives the hub's popups a shared set of building blocks: root, frame, button and localized text.
 * Root and button pass straight through to DialogBuild, while the frame is a centred "popup_frame"
 * image.
 */
#include "hub/popups/HubPopupBuild.h"

#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::GameObject* HubPopupBuild::PopupRoot(engine::GameObject* parent, const std::string& name) {
    return DialogBuild::Root(parent, name);
}

engine::GameObject* HubPopupBuild::Frame(engine::GameObject* root, const std::string& name, engine::Vec2 size) {
    return engine::UiBuild::AddImage(root, name, "popup_frame", {0, 0}, size)->gameObject();
}

engine::Button* HubPopupBuild::Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                      engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                      std::function<void()> onClick, int fontSize) {
    return DialogBuild::Button(parent, name, sprite, pos, size, label, std::move(onClick), fontSize);
}

std::string HubPopupBuild::Loc(const std::string& key, const std::string& fallback) {
    std::string text = engine::Localization::Get(key);
    // An empty result and the key echoed back both count as a missing translation. With an empty
    // fallback the lookup result is returned unchanged, so the key itself may show.
    if ((text.empty() || text == key) && !fallback.empty()) return fallback;
    return text;
}

}  // namespace jambry
