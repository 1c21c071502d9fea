#pragma once
// A plate picture that follows the upgrade level of a station.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

#include <string>
#include <vector>

namespace jambry {

class PlateSpriteController : public engine::Component {
public:
    int id = 1100;
    engine::Ref<engine::SpriteRenderer> PlateSprite;
    std::vector<std::string> sprites;  // by station level

    void Start() override;
};

}  // namespace jambry
