#pragma once
// The device queries of the login record, answered by the platform's device service (read at each
// query, so a device a test installs is the one asked).
#include "sdk/wire/LoginInfo.h"

#include <string>

namespace jambry {

class PlatformDeviceQuery {
public:
    // packageName: the app's package identifier, which the device service does not know.
    static LoginInfo::DeviceQuery Make(std::string packageName);
};

}  // namespace jambry
