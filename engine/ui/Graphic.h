#pragma once
// Base of the drawn UI elements (Image, Text): a colour and whether taps stop on it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }
};

}  // namespace engine
