#pragma once
// Builders of the shop's offer popups over the core's DialogBuild: its root and buttons, a frame of
// any picture, a label in the default (light) ink, and a localised text with a fallback.
#include "core/dialogs/DialogBuild.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace jambry {

class OfferBuild {
public:
    static engine::GameObject* PopupRoot(engine::GameObject* parent, const std::string& name);
    static engine::GameObject* Frame(engine::GameObject* root, const std::string& name, const std::string& sprite,
                                     engine::Vec2 size);
    static engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                  std::function<void()> onClick, int fontSize = 44);
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vec2 pos, engine::Vec2 size, int fontSize);
    // A localised text, or fallback when the table has no entry for key.
    static std::string Loc(const std::string& key, const std::string& fallback);

    template <class T>
    static std::function<void()> Call(T* target, void (T::*method)()) {
        return DialogBuild::Call(target, method);
    }
};

}  // namespace jambry
