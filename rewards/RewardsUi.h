#pragma once
// Builders shared by the reward popups made in code: a full-screen root with its animator and a
// shade that takes the taps below it, a frame, a button bound to a call, a bar that grows from its
// left edge, and localised texts with an English fallback.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace jambry {

class RewardsUi {
public:
    // The colour of texts on the light popup frames.
    static constexpr engine::Color kInk{0.29f, 0.18f, 0.10f, 1};

    static engine::GameObject* PopupRoot(engine::GameObject* parent, const std::string& name);
    static engine::GameObject* Frame(engine::GameObject* root, const std::string& name, engine::Vec2 size);
    static engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 pos, engine::Vec2 size, const std::string& label,
                                  std::function<void()> onClick, int fontSize = 40);
    // A dark label for the light frames.
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                               engine::Vec2 pos, engine::Vec2 size, int fontSize);
    // A bar of full width `size.x` whose left edge stays at pos.x - size.x / 2: its frame and the
    // fill (returned), whose width the caller sets.
    static engine::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                              const std::string& fillSprite);
    static void SetWidth(engine::GameObject* obj, float width);
    static float Width(engine::GameObject* obj);
    // The text of key, or fallback while the table has none.
    static std::string Loc(const std::string& key, const std::string& fallback);
    static void Show(const engine::Ref<engine::GameObject>& obj, bool on);
    // Plays a state of the object's animator, when it has one.
    static void Play(engine::GameObject* obj, const char* state);

    template <class T>
    static std::function<void()> Call(T* target, void (T::*method)()) {
        engine::Ref<T> ref(target);
        return [ref, method] {
            if (auto* t = ref.get()) (t->*method)();
        };
    }
};

}  // namespace jambry
