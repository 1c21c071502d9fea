#pragma once
// Outlines the window back end draws, in screen reference units (y up): rounded rectangles and the
// part of a rectangle a fill shows. Each shape is a fan of triangles (centre, rim[i], rim[i + 1]).
#include "engine/Math.h"
#include "engine/ui/Image.h"

#include <vector>

namespace engine {

struct Fan {
    Vec2 centre;
    std::vector<Vec2> rim;
    float Area() const;
};

struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;  // as Image::fillOrigin
    bool clockwise = true;
    float amount = 1;
};

class Shapes {
public:
    // The rectangle with corners rounded by radius (clamped to half the shorter side).
    static Fan RoundedRect(const Rect& r, float radius, int cornerSegments = 6);
    // The part of the rounded rectangle a fill shows; empty rim when nothing shows. Linear fills
    // keep the rounded corners; radial fills sweep the plain rectangle around their pivot.
    static Fan Filled(const Rect& r, float radius, const FillSpec& fill);
    // A stable colour for a sprite name (FNV-1a hash to hue, saturation and value).
    static Color SpriteColor(std::string_view sprite);
};

}  // namespace engine
