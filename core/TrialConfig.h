#pragma once
#include "engine/Json.h"

namespace jambry {

// Whether the upgrade screens offer trial upgrades ("trial_data").
struct TrialConfig {
    bool isEnable = true;
};
JAMBRY_JSON_RECORD(TrialConfig, isEnable)

}  // namespace jambry
