#pragma once
// One customer look. Looks of id 310000 and above must be unlocked; a look that costs nothing is
// owned from the start. The template may be unset: then the look is skipped by the level.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <string>

namespace jambry {

struct CustomerScriptable {
    int customerId = 0;
    std::string customerName;
    std::string customerSprite;  // sprite name of the shop icon
    engine::Template customerTemplate;
    std::string sk;              // skeleton of the preview
    int cost = 0;                // rubies; 0 or less: free
    float yPos = 0;
    engine::Vec3 scale = engine::Vec3::One();
};

}  // namespace jambry
