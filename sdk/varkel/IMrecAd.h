#pragma once
// An ad source that shows a medium rectangle (no implementer in the program).
namespace jambry::varkel {

class IMrecAd {
public:
    virtual ~IMrecAd() = default;
    virtual void ShowMREC() = 0;
    virtual void HideMREC() = 0;
};

}  // namespace jambry::varkel
