#pragma once
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

// Ids of test users and test devices ("deviceid_data").
struct DeviceIdData {
    std::vector<std::string> deviceId;

    bool CheckDeviceId(const std::string& id) const {
        for (const auto& d : deviceId)
            if (d == id) return true;
        return false;
    }
};
JAMBRY_JSON_RECORD(DeviceIdData, deviceId)

}  // namespace jambry
