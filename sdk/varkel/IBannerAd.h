#pragma once
// An ad source that shows a banner (no implementer in the program).
namespace jambry::varkel {

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace jambry::varkel
