#pragma once
// The ruby shop's list: it keeps its place beside the gold pass offer while that offer can be
// bought, and otherwise moves over to where the offer would be.
#include "engine/Component.h"

namespace jambry {

class ScrollForShopRubyController : public engine::Component {
public:
    float posX = -342.8111f;

    void Start() override;
    // Whether the list keeps its scene position (the pass runs and its gold pass is not bought).
    static bool KeepsPlace();
};

}  // namespace jambry
