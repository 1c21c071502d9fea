#pragma once
// A no-ads badge: it is in the registry while it is active.
#include "engine/Component.h"

namespace jambry {

class RemoveAdsIcon : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace jambry
