/*
 * Writes the device's hardware and system details to the log, one line per value, once at start.
 */
#include "sample/Test.h"

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry::sample {

void Test::Start() {
    auto& device = platform::Services::device();
    // The description is taken once, so the lines built from it come from one snapshot; the unique
    // id is asked of the device itself.
    const auto info = device.info();
    engine::Log::Info("deviceName: {}", info.deviceName);
    engine::Log::Info("deviceModel: {}", info.deviceModel);
    engine::Log::Info("deviceType: {}", info.deviceType);
    engine::Log::Info("deviceUniqueIdentifier: {}", device.uniqueId());
    engine::Log::Info("operatingSystem: {}", info.operatingSystem);
    engine::Log::Info("operatingSystemFamily: {}", info.operatingSystemFamily);
    engine::Log::Info("processorType: {}", info.processorType);
    engine::Log::Info("processorCount: {}", info.processorCount);
    engine::Log::Info("systemMemorySize: {}", info.systemMemorySize);
}

}  // namespace jambry::sample
