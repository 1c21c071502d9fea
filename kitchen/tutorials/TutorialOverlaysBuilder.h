#pragma once
// The templates of the in-level explanation overlays: a shade over the level that takes the tap,
// a ring with a pointing hand over the highlighted point (world space) and a message box.
#include "engine/GameObject.h"

namespace jambry {

class TutorialOverlaysBuilder {
public:
    static engine::Template ConditionTemplate();
    static engine::Template CommonFoodTemplate();
    static engine::Template WaterFoodTemplate();
    static engine::Template FoodTossTemplate();
    static engine::Template HeartTemplate();
    static engine::Template ReadyCookingTemplate();
};

}  // namespace jambry
