#pragma once
// Replacement service base addresses from the configuration reply.
#include "engine/Json.h"

#include <string>

namespace jambry {

struct DomainConfig {
    std::string game;
    std::string varkelProd;
    std::string varkelDev;
    std::string sso;
    std::string ads;
    std::string varkelAnalytic;
    std::string varkelSessionTime;

    bool operator==(const DomainConfig&) const = default;
};

JAMBRY_JSON_RECORD(DomainConfig, game, varkelProd, varkelDev, sso, ads, varkelAnalytic, varkelSessionTime)

}  // namespace jambry
