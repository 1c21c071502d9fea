#pragma once
// Small builders for screens made in code: a picture, a label and a labelled button, each placed by
// its centre and size on its parent.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class Button;
class Image;
class Text;

class UiBuild {
public:
    // sprite empty: a plain rectangle of the image's colour.
    static Image* AddImage(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size);
    // A label that takes no taps.
    static Text* AddText(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                         int fontSize);
    // A picture with a button and, when label is not empty, a label inside it.
    static Button* AddButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos,
                             Vec2 size, const std::string& label, int fontSize = 44);
};

}  // namespace engine
