#pragma once
// The screen's orientation as the house ads read it: landscape when the width is at least the
// height. The game's screen is the 1080 x 1920 portrait one unless a host sets another size.
#include "sdk/inhouse/VarkelAdsType.h"

namespace jambry {

class AdScreen {
public:
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    static bool IsLandScape() { return width_ >= height_; }
    // The full-screen picture and video slots of the current orientation.
    static VarkelAdsType FullSlot() { return IsLandScape() ? VarkelAdsType::AdFullLandscape : VarkelAdsType::AdFullPortrait; }
    static VarkelAdsType VideoSlot() { return IsLandScape() ? VarkelAdsType::VideoAdLandscape : VarkelAdsType::VideoAdPortrait; }
    static void Reset() { SetSize(1080, 1920); }

private:
    inline static int width_ = 1080;
    inline static int height_ = 1920;
};

}  // namespace jambry
