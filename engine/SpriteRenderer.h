#pragma once
// A world picture: a sprite by name drawn as a size x size rectangle (world units, before the
// transform's scale) centred on the object; higher sortingOrder draws on top, then nearer z (smaller).
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    Vec2 size{1, 1};
    bool flipX = false;
};

}  // namespace engine
