#pragma once
// Small builders for the ad screens (popups, the reward track, the promotion views): a picture, a
// label, a labelled button, and a popup root with a shade that owns its own overlay canvas when
// its parent is not on one.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace jambry {

class AdsUi {
public:
    static constexpr int kPopupSortingOrder = 500;

    static engine::Image* AddImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                   engine::Vec2 pos, engine::Vec2 size);
    static engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& text,
                                 engine::Vec2 pos, engine::Vec2 size, int fontSize);
    static engine::Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                     engine::Vec2 pos, engine::Vec2 size, const std::string& label, int fontSize = 44);
    // A full-screen root with a shade that takes the taps that miss the popup.
    static engine::GameObject* PopupRoot(engine::GameObject* parent, const std::string& name);
};

}  // namespace jambry
