/*
 * Keeps one lazily made object for each outside service in a single registry. An accessor goes
 * through Get, which returns the object in its slot or first makes the local one; the Set
 * functions and Reset change the same slots under the same lock. The lock covers the slot, not the
 * use of the returned reference, which dangles once its service is replaced or dropped.
 */
#include "platform/Services.h"

#include "engine/Files.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalAnalytics.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalDevice.h"
#include "platform/LocalNotifications.h"
#include "platform/LocalRemoteConfig.h"

#include <mutex>

namespace platform {

namespace {

struct Registry {
    std::recursive_mutex mu;  // a local service may reach another one while being made
    std::unique_ptr<IDevice> device;
    std::unique_ptr<IRemoteConfig> remoteConfig;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IAttribution> attribution;
    std::unique_ptr<INotifications> notifications;
    std::unique_ptr<IAdNetwork> adNetwork;
};

// A function-local static is built on the first call, even when that comes from another file's
// static initialiser, and C++ makes that first call thread-safe.
Registry& R() {
    static Registry r;
    return r;
}

template <class I, class Make>
I& Get(std::unique_ptr<I>& slot, Make make) {
    // The test and the creation share one lock, so two threads asking at once get the same object.
    // The data path is read at creation, so a service made after Reset uses the folder that is
    // current then.
    std::lock_guard lock(R().mu);
    if (!slot) slot = make(engine::Files::DataPath());
    return *slot;
}

template <class I>
void Set(std::unique_ptr<I>& slot, std::unique_ptr<I> value) {
    std::lock_guard lock(R().mu);
    // The replaced object is destroyed while the lock is held; other threads' accessors wait until
    // its destructor is done.
    slot = std::move(value);
}

}  // namespace

IDevice& Services::device() {
    return Get(R().device, [](const auto& folder) { return std::make_unique<LocalDevice>(folder); });
}
IRemoteConfig& Services::remoteConfig() {
    return Get(R().remoteConfig, [](const auto& folder) {
        return std::make_unique<LocalRemoteConfig>(LocalRemoteConfig::DefaultSource(folder));
    });
}
IAnalytics& Services::analytics() {
    return Get(R().analytics, [](const auto& folder) { return std::make_unique<LocalAnalytics>(folder); });
}
IAttribution& Services::attribution() {
    return Get(R().attribution, [](const auto& folder) { return std::make_unique<LocalAttribution>(folder); });
}
INotifications& Services::notifications() {
    return Get(R().notifications, [](const auto& folder) { return std::make_unique<LocalNotifications>(folder); });
}

// Takes no data folder, unlike the others.
IAdNetwork& Services::adNetwork() {
    return Get(R().adNetwork, [](const auto&) { return std::make_unique<LocalAdNetwork>(); });
}

void Services::SetDevice(std::unique_ptr<IDevice> d) { Set(R().device, std::move(d)); }
void Services::SetRemoteConfig(std::unique_ptr<IRemoteConfig> r) { Set(R().remoteConfig, std::move(r)); }
void Services::SetAnalytics(std::unique_ptr<IAnalytics> a) { Set(R().analytics, std::move(a)); }
void Services::SetAttribution(std::unique_ptr<IAttribution> a) { Set(R().attribution, std::move(a)); }
void Services::SetNotifications(std::unique_ptr<INotifications> n) { Set(R().notifications, std::move(n)); }
void Services::SetAdNetwork(std::unique_ptr<IAdNetwork> a) { Set(R().adNetwork, std::move(a)); }

void Services::Reset() {
    // Held across all the resets, so another thread cannot refill one slot while the rest are
    // being emptied.
    std::lock_guard lock(R().mu);
    R().device.reset();
    R().remoteConfig.reset();
    R().analytics.reset();
    R().attribution.reset();
    R().notifications.reset();
    R().adNetwork.reset();
}

}  // namespace platform
