#pragma once
#include "engine/Json.h"

namespace jambry {

// Whether the hub offers (and forces) the update panel for an outdated app ("new_update").
struct NewUpdateData {
    bool show = true;
    bool obligatory = true;
};
JAMBRY_JSON_RECORD(NewUpdateData, show, obligatory)

}  // namespace jambry
