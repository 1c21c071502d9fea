/*
 * Thin forwarding layer that gives the offer popups one set of building calls over DialogBuild and
 * UiBuild, so root, frame, buttons and labels are made the same way in each. Only Loc adds logic
 * of its own.
 */
#include "shop/offers/OfferBuild.h"

#include "core/dialogs/DialogBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::GameObject* OfferBuild::PopupRoot(engine::GameObject* parent, const std::string& name) {
    return DialogBuild::Root(parent, name);
}

engine::GameObject* OfferBuild::Frame(engine::GameObject* root, const std::string& name, const std::string& sprite,
                                      engine::Vec2 size) {
    // Returns the image's object rather than the image, so callers can parent the popup's contents
    // to it.
    return engine::UiBuild::AddImage(root, name, sprite, {0, 0}, size)->gameObject();
}

engine::Button* OfferBuild::Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                   engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                   std::function<void()> onClick, int fontSize) {
    return DialogBuild::Button(parent, name, sprite, pos, size, label, std::move(onClick), fontSize);
}

engine::Text* OfferBuild::Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                engine::Vec2 pos, engine::Vec2 size, int fontSize) {
    return engine::UiBuild::AddText(parent, name, text, pos, size, fontSize);
}

std::string OfferBuild::Loc(const std::string& key, const std::string& fallback) {
    std::string text = DialogBuild::Loc(key);
    // A missing entry can come back empty or as the key itself; both give the fallback, so
    // "no_ads_title" shows as "Tired of ads?" instead of the raw key.
    if (text.empty() || text == key) return fallback;
    return text;
}

}  // namespace jambry
