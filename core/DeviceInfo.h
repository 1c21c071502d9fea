#pragma once
// Device facts the game core reads: the device's unique identifier and the app version. The
// platform sets the identifier source at start-up; tests set their own.
#include <functional>
#include <string>

namespace jambry {

class DeviceInfo {
public:
    static void SetUniqueIdentifierSource(std::function<std::string()> source);
    static std::string UniqueIdentifier();  // "" until a source is set
    static void SetAppVersion(std::string version);
    static std::string AppVersion();  // the build's version unless set
};

}  // namespace jambry
