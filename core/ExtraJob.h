#pragma once
#include "engine/Json.h"

namespace jambry {

// One extra-job level and its reward.
struct ExtraJob {
    int chapter = 0;
    int id = 0;
    int reward = 0;
};
JAMBRY_JSON_RECORD(ExtraJob, chapter, id, reward)

}  // namespace jambry
