/*
 * Fills login records from a process-wide set of device queries that can be replaced at run time.
 * The constructors taking an app id copy that set under a mutex, then run its callbacks unlocked.
 * Device fields are read once, so SetDeviceQuery has to run before a record is built for its
 * queries to count.
 */
#include "sdk/wire/LoginInfo.h"

#include "sdk/wire/Ticks.h"
#include "sdk/wire/VarkelVersion.h"
#include "sdk/wire/WireText.h"

#include <mutex>

namespace jambry {

namespace {

std::mutex& QueryMutex() {
    static std::mutex m;
    return m;
}

// Shared state handed out by reference; callers hold QueryMutex while touching it.
LoginInfo::DeviceQuery& Query() {
    static LoginInfo::DeviceQuery q;
    return q;
}

// Returning a copy releases the lock before any callback runs, so a callback may itself call
// SetDeviceQuery without deadlock.
LoginInfo::DeviceQuery CurrentQuery() {
    std::lock_guard lock(QueryMutex());
    return Query();
}

// A query that is missing, refuses or throws gives the fallback.
template <class T, class F>
T Ask(const F& f, T fallback) {
    if (!f) return fallback;
    try {
        auto v = f();
        return v ? *v : fallback;
    } catch (...) {
        return fallback;
    }
}

// An empty text returned by the query is kept rather than replaced by JAMBRY_VERSION, and IsValid
// then fails.
std::string AppVersion(const LoginInfo::DeviceQuery& q) { return Ask<std::string>(q.appVersion, JAMBRY_VERSION); }

}  // namespace

LoginInfo::LoginInfo()
    : sdkVersion(VarkelVersion::Sdk()), loginDate(Ticks::UtcNow()), utcOffset(Ticks::UtcOffsetHoursText()) {}

LoginInfo::LoginInfo(std::string_view id) : LoginInfo() {
    const auto q = CurrentQuery();
    appId = WireText::Trim(id);
    deviceId = Ask<std::string>(q.deviceId, "");
    deviceName = Ask<std::string>(q.deviceName, "");
    deviceModel = Ask<std::string>(q.deviceModel, "");
    deviceType = Ask<std::string>(q.deviceType, "");
    operatingSystemFamily = Ask<std::string>(q.operatingSystemFamily, "");
    processorType = Ask<std::string>(q.processorType, "");
    processorCount = Ask<std::int32_t>(q.processorCount, 0);
    systemMemorySize = Ask<std::int32_t>(q.systemMemorySize, 0);
    version = AppVersion(q);
    os = GetOS();
    if (os != 3) pkName = Ask<std::string>(q.packageName, "");
}

// The delegated constructor chose pkName by GetOS, so it is chosen again here: on platform 3 with
// givenOs 1, the package name skipped there is queried now.
LoginInfo::LoginInfo(std::string_view id, std::int32_t givenOs) : LoginInfo(id) {
    const auto q = CurrentQuery();
    os = givenOs;
    version = AppVersion(q);
    pkName = givenOs != 3 ? Ask<std::string>(q.packageName, "") : std::string();
}

bool LoginInfo::IsValid() const { return !appId.empty() && !deviceId.empty() && !version.empty(); }

void LoginInfo::SetDeviceQuery(DeviceQuery query) {
    std::lock_guard lock(QueryMutex());
    Query() = std::move(query);
}

std::int32_t LoginInfo::GetOS() {
    const auto q = CurrentQuery();
    auto p = Ask<std::int32_t>(q.platform, 1);
    // Of the possible answers 2 and 3 pass through; 0, 7 or a refused query all give 1.
    return (p == 2 || p == 3) ? p : 1;
}

}  // namespace jambry
