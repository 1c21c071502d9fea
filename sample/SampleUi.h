#pragma once
// The sample scenes' layout helpers: a full-screen canvas with a title, labelled buttons and text
// lines on the 1080 x 1920 screen.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace jambry::sample {

class SampleUi {
public:
    // The scene's canvas, its background and its title.
    static engine::GameObject* Screen(engine::Scene& scene, const std::string& title);
    static engine::Text* Line(engine::GameObject* parent, const std::string& name, const std::string& text, float y,
                              int fontSize = 36);
    static engine::Button* Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                                  engine::Vec2 pos, std::function<void()> onClick, engine::Vec2 size = {460, 120});
};

}  // namespace jambry::sample
