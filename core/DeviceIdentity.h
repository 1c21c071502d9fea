#pragma once
// The device facts the game core reads: the device's unique identifier and the app version.
// They come from the platform's device service unless a source is set (tests set their own).
#include <functional>
#include <string>

namespace jambry {

class DeviceIdentity {
public:
    // nullptr goes back to the platform's device.
    static void SetUniqueIdentifierSource(std::function<std::string()> source);
    static std::string UniqueIdentifier();
    // "" goes back to the platform's device.
    static void SetAppVersion(std::string version);
    static std::string AppVersion();
};

}  // namespace jambry
