#pragma once
// The current implementation of each outside service. Each accessor makes the local
// implementation on first use (files under engine::Files::DataPath()); the app and tests replace
// them with the Set* calls. Replace a service only while nothing is using it (no request in flight).
// The accessors themselves are thread-safe.
#include <memory>

namespace platform {

class IDevice;
class IRemoteConfig;
class IAnalytics;
class IAttribution;
class INotifications;
class IAdNetwork;

class Services {
public:
    static IDevice& device();
    static IRemoteConfig& remoteConfig();
    static IAnalytics& analytics();
    static IAttribution& attribution();
    static INotifications& notifications();
    static IAdNetwork& adNetwork();

    // nullptr goes back to the local implementation at the next use.
    static void SetDevice(std::unique_ptr<IDevice> d);
    static void SetRemoteConfig(std::unique_ptr<IRemoteConfig> r);
    static void SetAnalytics(std::unique_ptr<IAnalytics> a);
    static void SetAttribution(std::unique_ptr<IAttribution> a);
    static void SetNotifications(std::unique_ptr<INotifications> n);
    static void SetAdNetwork(std::unique_ptr<IAdNetwork> a);
    // Drops every service (tests: a fresh set per data folder).
    static void Reset();
};

}  // namespace platform
