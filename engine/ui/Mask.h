#pragma once
// Clips the drawing and the taps of the children to this object's rectangle.
#include "engine/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // whether this object's own image is drawn
};

}  // namespace engine
