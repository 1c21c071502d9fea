#pragma once
// The remote-configuration service: defaults, fetch, activate, value by key.
// Completion callbacks run on the main thread in a later frame. Values are texts; a key that has
// no value gives "" so the callers' built-in fallbacks serve.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class DependencyStatus { Available = 0, UnavailableOther = 1 };

const char* DependencyStatusName(DependencyStatus s);

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // Checks that the service can run; done(status) in a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Replaces the in-app defaults (served for keys that have no active remote value).
    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
    // Fetches the remote values; a successful fetch younger than cacheAgeSeconds is reused
    // (0: always fetch). Fetched values are not served before Activate. done(success) later.
    virtual void Fetch(double cacheAgeSeconds, std::function<void(bool success)> done) = 0;
    // Makes the last fetched values the active ones (served from the moment this returns);
    // done(changed) follows later (changed: the active values differ from before).
    virtual void Activate(std::function<void(bool changed)> done = {}) = 0;

    // The active remote value, else the default, else "".
    virtual std::string GetValue(std::string_view key) const = 0;
    // Every key that has an active value or a default, sorted.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace platform
