#pragma once
#include "engine/Json.h"

namespace jambry {

// Consent settings ("remote_CMP"): type 1 asks for the advertising consent form.
struct RemoteCMPData {
    int type = 0;
};
JAMBRY_JSON_RECORD(RemoteCMPData, type)

}  // namespace jambry
