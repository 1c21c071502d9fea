/*
 * Answers with an override when one is set and otherwise asks the platform's device service, on
 * each call, so nothing is cached here.
 */
#include "core/DeviceIdentity.h"

#include "platform/Device.h"
#include "platform/Services.h"

#include <utility>

namespace jambry {

namespace {
// The function-local static is built on first use, so setting a source during another file's
// static initialisation works.
std::function<std::string()>& Source() {
    static std::function<std::string()> s;
    return s;
}
std::string& Version() {
    static std::string v;
    return v;
}
}  // namespace

void DeviceIdentity::SetUniqueIdentifierSource(std::function<std::string()> source) { Source() = std::move(source); }

std::string DeviceIdentity::UniqueIdentifier() {
    if (Source()) return Source()();
    return platform::Services::device().uniqueId();
}

void DeviceIdentity::SetAppVersion(std::string version) { Version() = std::move(version); }

std::string DeviceIdentity::AppVersion() {
    if (!Version().empty()) return Version();
    return platform::Services::device().appVersion();
}

}  // namespace jambry
