#pragma once
// The device the game runs on: its identity, network reachability, links, quitting, vibration.
#include <string>
#include <string_view>

namespace platform {

// What the platform tells about the machine (the service SDK's device record).
struct DeviceInfo {
    std::string deviceName;
    std::string deviceModel;
    std::string deviceType;             // "Desktop"
    std::string operatingSystem;        // name and release, e.g. "Linux 6.1.0"
    std::string operatingSystemFamily;  // e.g. "Linux"
    std::string processorType;
    int processorCount = 0;
    int systemMemorySize = 0;  // megabytes
};

class IDevice {
public:
    virtual ~IDevice() = default;

    // A unique id of this installation, made once and kept (lower-case hex).
    virtual std::string uniqueId() = 0;
    virtual std::string model() const = 0;
    virtual std::string appVersion() const = 0;
    virtual DeviceInfo info() const = 0;

    // Network reachability; HTTP requests fail at once with "no network" when false. Thread-safe.
    virtual bool isReachable() const = 0;
    virtual void SetReachable(bool reachable) = 0;

    // Opens a web ("http", "https") or mail ("mailto") address with the desktop's opener.
    // Anything else is refused (logged) and false is returned.
    virtual bool OpenLink(std::string_view url) = 0;
    // Asks the running engine world to quit at the end of the frame.
    virtual void Quit() = 0;
    // One short default vibration.
    virtual void Vibrate() = 0;
};

}  // namespace platform
