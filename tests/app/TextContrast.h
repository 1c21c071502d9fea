#pragma once
// How readable each text of the screen is, measured in the window back end's frame: the frame is
// drawn once with its texts and once without, the pixels that differ inside a text's rectangle are
// its letters, and what the frame without texts shows at those pixels is what lies behind them. The
// contrast of the text's colour against that (the median behind its letters) must reach 4.5:1, or
// 3:1 for large text. A text hidden under something drawn later, on a disabled control, cut away
// by its mask or off the screen is not measured; one on the screen whose letters change no pixel (white on white) is
// measured by its colour against its rectangle.
#include "engine/Math.h"

#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class SdlBackend;
}

namespace apptest {

struct TextContrast {
    std::string path;      // the text's object
    std::string text;
    float fontSize = 0;    // drawn, in reference units
    engine::Color color;   // the text's own
    engine::Color ink, behind;
    std::string under;     // the picture it lies on
    bool unseen = false;   // no pixel of its letters differs from what is behind
    double ratio = 0;
    double required = 0;
    bool ok() const { return ratio >= required; }
};

// Relative luminance and contrast ratio of two colours (sRGB, alpha ignored).
double Luminance(const engine::Color& c);
double ContrastRatio(const engine::Color& a, const engine::Color& b);

// Text at this drawn size (reference units of the 1080-wide canvas) or larger is large text.
constexpr float kLargeText = 72;

// Measures every text of the next two frames; advance runs one frame. folder holds the captures.
std::vector<TextContrast> MeasureTexts(engine::SdlBackend& backend, const std::function<void()>& advance,
                                       const std::filesystem::path& folder);

}  // namespace apptest
