/*
 * Builds the set of callbacks through which the login record asks about the device. The package
 * name and the platform number are fixed when the set is built; the other callbacks go to the
 * platform's device service when they are called, either directly or through the shared wrapper
 * FromInfo.
 */
#include "sdk/wire/PlatformDeviceQuery.h"

#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

namespace {

// Wraps a field reader so that info() is fetched again at each query. The reader is captured by
// value, so the callback does not depend on Make's stack frame.
template <class T, class F>
std::function<std::optional<T>()> FromInfo(F field) {
    return [field]() -> std::optional<T> { return field(platform::Services::device().info()); };
}

}  // namespace

LoginInfo::DeviceQuery PlatformDeviceQuery::Make(std::string packageName) {
    using Info = platform::DeviceInfo;
    LoginInfo::DeviceQuery q;
    q.deviceId = []() -> std::optional<std::string> { return platform::Services::device().uniqueId(); };
    q.appVersion = []() -> std::optional<std::string> { return platform::Services::device().appVersion(); };
    // Captured by value, since the callback is used after Make's parameter is gone.
    q.packageName = [packageName]() -> std::optional<std::string> { return packageName; };
    q.deviceName = FromInfo<std::string>([](const Info& i) { return i.deviceName; });
    q.deviceModel = FromInfo<std::string>([](const Info& i) { return i.deviceModel; });
    q.deviceType = FromInfo<std::string>([](const Info& i) { return i.deviceType; });
    q.operatingSystemFamily = FromInfo<std::string>([](const Info& i) { return i.operatingSystemFamily; });
    q.processorType = FromInfo<std::string>([](const Info& i) { return i.processorType; });
    q.processorCount = FromInfo<std::int32_t>([](const Info& i) { return static_cast<std::int32_t>(i.processorCount); });
    q.systemMemorySize = FromInfo<std::int32_t>([](const Info& i) { return static_cast<std::int32_t>(i.systemMemorySize); });
    // The desktop build plays the part of the Android client.
    q.platform = []() -> std::optional<std::int32_t> { return 1; };
    return q;
}

}  // namespace jambry
