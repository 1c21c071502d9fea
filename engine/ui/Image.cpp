/*
 * Stores the fill fraction; NaN is caught before clamping, whose comparisons it would defeat.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.f : Clamp01(v); }

}  // namespace engine
