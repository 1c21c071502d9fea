#pragma once
// The reply of the start-up configuration request (JSON).
#include "engine/Json.h"
#include "sdk/wire/DomainConfig.h"
#include "sdk/wire/Environment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace jambry {

struct ConfigResponse {
    Environment environment = Environment::Production;
    std::string data;
    bool enableLogError = false;
    // Present unless the reply says null.
    std::optional<DomainConfig> domains = DomainConfig{};
    std::int32_t backgroundInterval = 2000;
    std::int32_t backgroundIntervalMax = 5000;

    ConfigResponse Clone() const { return *this; }

    bool operator==(const ConfigResponse&) const = default;
};

JAMBRY_JSON_RECORD(ConfigResponse, environment, data, enableLogError, domains, backgroundInterval,
                   backgroundIntervalMax)

}  // namespace jambry
