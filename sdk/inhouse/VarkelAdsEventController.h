#pragma once
// Writes the house-ad controller's events to the log: clicks, opens, closes and failures.
#include "engine/Component.h"

#include <cstdint>

namespace jambry {

class VarkelAdsEventController : public engine::Component {
public:
    void Start() override;
    ~VarkelAdsEventController() override;

private:
    std::uint64_t click_ = 0, opened_ = 0, close_ = 0, loadFail_ = 0, openFail_ = 0;
};

}  // namespace jambry
