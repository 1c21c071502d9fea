#pragma once
// The cross-promotion settings asset "TindroSettings": the app's key on the campaign server (a
// secret: never logged) and the server's base address.
#include "engine/Json.h"

#include <string>

namespace jambry {

struct TindroSettings {
    std::string appKey;
    std::string campaignServer;

    // The asset; built-in defaults when it is missing or unreadable (one log line).
    static TindroSettings Load();
};
JAMBRY_JSON_RECORD(TindroSettings, appKey, campaignServer)

}  // namespace jambry
