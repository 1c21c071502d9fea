#pragma once
// Builders shared by the game core's system dialogs (the no-internet notice, the internet warning,
// the clear-data confirmation, the settings and their lists): a full-screen root with its animator
// and a shade that takes the taps below it, a frame, a title or message, and a button bound to a
// component's method through a weak reference (a tap after the component went does nothing).
#include "core/Theme.h"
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

class DialogBuild {
public:
    static constexpr engine::Color kInk = Theme::kInk;

    static engine::GameObject* Root(engine::GameObject* parent, const std::string& name);
    static engine::GameObject* Frame(engine::GameObject* root, engine::Vec2 size);
    // The frame's title, in the band across its top ("Title").
    static engine::Text* Title(engine::GameObject* frame, engine::Vec2 size, const std::string& text);
    // A dark text on the frame's paper.
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vec2 pos, engine::Vec2 size, int fontSize);
    static engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                  std::function<void()> onClick, int fontSize = 44);
    // The localised text of key (English when the current language lacks it).
    static std::string Loc(const std::string& key);

    template <class T>
    static std::function<void()> Call(T* target, void (T::*method)()) {
        engine::Ref<T> ref(target);
        return [ref, method] {
            if (auto* t = ref.get()) (t->*method)();
        };
    }
};

}  // namespace jambry
