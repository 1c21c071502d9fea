#pragma once
// The device and login record: the login body (MessagePack, 18 keys) and the failed-login file
// record (JSON, member names = field names).
#include "engine/Json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace jambry {

struct LoginInfo {
    std::string appId;
    std::string deviceId;
    std::string version;
    std::int32_t os = 0;  // 1 Android, 2 iPhone, 3 browser
    std::string pkName;
    std::string sdkVersion;
    std::string deviceName;
    std::string deviceModel;
    std::string deviceType;
    std::string operatingSystemFamily;
    std::string processorType;
    std::int32_t processorCount = 0;
    std::int32_t systemMemorySize = 0;
    std::string userClassify;
    std::int64_t loginDate = 0;  // UTC ticks at which the record was made
    std::string countryCode;
    std::string installChannel;
    std::string utcOffset;

    static constexpr int kKeyCount = 18;

    // Every text empty, counts 0, sdkVersion the SDK's, loginDate now, utcOffset the device's.
    LoginInfo();
    // As above, then the app id (trimmed), the device fields, the version, os and package name from
    // the platform. A refused platform query gives empty text or 0.
    explicit LoginInfo(std::string_view appId);
    // As LoginInfo(appId), then os as given; the package name is left empty for the browser (3).
    LoginInfo(std::string_view appId, std::int32_t os);

    // appId, deviceId and version all non-empty.
    bool IsValid() const;

    // What the platform tells about the device. Each query may refuse (nullopt or a throw); start-up
    // wires the platform's device service in, tests their own.
    struct DeviceQuery {
        std::function<std::optional<std::string>()> deviceId;
        std::function<std::optional<std::string>()> appVersion;
        std::function<std::optional<std::string>()> packageName;
        std::function<std::optional<std::string>()> deviceName;
        std::function<std::optional<std::string>()> deviceModel;
        std::function<std::optional<std::string>()> deviceType;
        std::function<std::optional<std::string>()> operatingSystemFamily;
        std::function<std::optional<std::string>()> processorType;
        std::function<std::optional<std::int32_t>()> processorCount;
        std::function<std::optional<std::int32_t>()> systemMemorySize;
        // 1 Android, 2 iPhone, 3 browser (anything else counts as 1).
        std::function<std::optional<std::int32_t>()> platform;
    };
    static void SetDeviceQuery(DeviceQuery query);
    // The platform mapping: iPhone 2, browser 3, anything else 1.
    static std::int32_t GetOS();

    bool operator==(const LoginInfo&) const = default;
};

JAMBRY_JSON_RECORD(LoginInfo, appId, deviceId, version, os, pkName, sdkVersion, deviceName, deviceModel,
                   deviceType, operatingSystemFamily, processorType, processorCount, systemMemorySize,
                   userClassify, loginDate, countryCode, installChannel, utcOffset)

}  // namespace jambry
