/*
 * Holds two process-wide settings, the identifier source and the version, and falls back to an
 * empty id or a built-in version.
 */
#include "core/DeviceInfo.h"

#include <optional>
#include <utility>

namespace jambry {

namespace {
std::function<std::string()>& Source() {
    static std::function<std::string()> s;
    return s;
}
// Optional rather than a plain string, so a version set to "" is returned as "" and not replaced.
std::optional<std::string>& Version() {
    static std::optional<std::string> v;
    return v;
}
}  // namespace

void DeviceInfo::SetUniqueIdentifierSource(std::function<std::string()> source) { Source() = std::move(source); }

std::string DeviceInfo::UniqueIdentifier() { return Source() ? Source()() : std::string(); }

void DeviceInfo::SetAppVersion(std::string version) { Version() = std::move(version); }

std::string DeviceInfo::AppVersion() {
#ifdef JAMBRY_VERSION
    return Version().value_or(JAMBRY_VERSION);
#else
    return Version().value_or("0.0.0");
#endif
}

}  // namespace jambry
