#pragma once
// The root of an ad screen's popup: full-screen, with a shade that takes the taps that miss the
// popup, on its own overlay canvas when its parent is not on one. Pictures, labels and buttons are
// engine::UiBuild's.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UiBuild.h"

#include <string>

namespace jambry {

class AdsUi {
public:
    static constexpr int kPopupSortingOrder = 500;
    // The colour of texts on the light popup frames.
    static constexpr engine::Color kInk{0.29f, 0.18f, 0.10f, 1};

    static engine::GameObject* PopupRoot(engine::GameObject* parent, const std::string& name);

    // The engine's builders under this name, for the screens that already use them.
    static engine::Image* AddImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                   engine::Vec2 pos, engine::Vec2 size) {
        return engine::UiBuild::AddImage(parent, name, sprite, pos, size);
    }
    static engine::Text* AddText(engine::GameObject* parent, const std::string& name, const std::string& text,
                                 engine::Vec2 pos, engine::Vec2 size, int fontSize) {
        return engine::UiBuild::AddText(parent, name, text, pos, size, fontSize);
    }
    static engine::Button* AddButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                     engine::Vec2 pos, engine::Vec2 size, const std::string& label, int fontSize = 44) {
        return engine::UiBuild::AddButton(parent, name, sprite, pos, size, label, fontSize);
    }
};

}  // namespace jambry
