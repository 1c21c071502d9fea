/*
 * Serves configuration values from a local JSON file through the steps of a remote service: set
 * defaults, fetch, activate, read. Fetch puts the file's values in a waiting slot, Activate moves
 * them into the active map, and GetValue looks there before the defaults. Callbacks are posted
 * through FrameDelay and don't run inside the call that asked for them. The state sits behind a
 * shared pointer, which a pending fetch also holds.
 */
#include "platform/LocalRemoteConfig.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/FrameDelay.h"
#include "platform/Services.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <set>

namespace platform {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

struct LocalRemoteConfig::State {
    std::filesystem::path source;
    SourceKind kind = SourceKind::DataFolder;
    mutable std::mutex mu;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;
    std::optional<std::map<std::string, std::string>> fetched;  // waiting for Activate
    std::optional<std::chrono::steady_clock::time_point> lastFetch;
    bool dependencyFails = false;
    bool fetchFails = false;

    // The values of the source file; empty when it is missing or unreadable.
    std::map<std::string, std::string> ReadSource() const {
        std::map<std::string, std::string> values;
        auto text = engine::Files::ReadAll(source);
        if (!text) {
            // A missing file is normal and stays silent; one that exists but can't be read is
            // worth a warning.
            if (engine::Files::Exists(source))
                engine::Log::Warning("Remote configuration {} can't be read; no remote values", source.string());
            return values;
        }
        std::string why;
        auto json = engine::JsonParse(*text, &why, kMaxSourceBytes);
        if (json && !json->is_object()) why = "the top value is not an object";
        if (!json || !json->is_object()) {
            // Only a file in the data folder is moved aside; a source of another kind is left
            // where it is and just logged.
            if (kind == SourceKind::DataFolder) {
                engine::Log::Error("Remote configuration {} is not a JSON object ({}); it is kept aside as .bad and "
                                   "no remote values are served",
                                   source.string(), why);
                engine::Files::MoveAside(source);
            } else {
                engine::Log::Error("Remote configuration {} is not a JSON object ({}); no remote values are served",
                                   source.string(), why);
            }
            return values;
        }
        // Values are served as text: the string "abc" stays abc without quotes, while 3 becomes
        // "3", and an object becomes its JSON text.
        for (const auto& [k, v] : json->items()) values[k] = v.is_string() ? v.get<std::string>() : engine::JsonDump(v);
        return values;
    }
};

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path sourceFile, SourceKind kind) : s_(std::make_shared<State>()) {
    s_->source = std::move(sourceFile);
    s_->kind = kind;
}

std::filesystem::path LocalRemoteConfig::DefaultSource(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    return dataFolder / "remote_config.json";
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    bool fails;
    {
        std::lock_guard lock(s_->mu);
        // Copied at the call, so changing the switch afterwards doesn't alter an answer already on
        // its way.
        fails = s_->dependencyFails;
    }
    FrameDelay::Post(kAnswerFrames, [fails, done = std::move(done)] {
        if (done) done(fails ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
    });
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    std::lock_guard lock(s_->mu);
    s_->defaults = std::move(defaults);
}

void LocalRemoteConfig::Fetch(double cacheAgeSeconds, std::function<void(bool success)> done) {
    // Reachability is sampled at the call, while fetchFails is read when the posted work runs.
    bool offline = !Services::device().isReachable();
    // Capturing s_ by value keeps the state alive if the configuration object is destroyed before
    // the answer is due.
    FrameDelay::Post(kAnswerFrames, [s = s_, cacheAgeSeconds, offline, done = std::move(done)] {
        bool ok;
        {
            std::unique_lock lock(s->mu);
            auto now = std::chrono::steady_clock::now();
            if (s->fetchFails || offline) {
                ok = false;
            } else if (cacheAgeSeconds > 0 && s->lastFetch &&
                       std::chrono::duration<double>(now - *s->lastFetch).count() < cacheAgeSeconds) {
                ok = true;  // the cached fetch is young enough
            } else {
                // The file is read without the lock, so GetValue isn't held up by the disk.
                // ReadSource uses only source and kind, which are set in the constructor.
                lock.unlock();
                auto values = s->ReadSource();
                lock.lock();
                // A missing or malformed file gives an empty map and still counts as a fetch;
                // activating it leaves only the defaults. A failed fetch changes neither this slot
                // nor lastFetch.
                s->fetched = std::move(values);
                s->lastFetch = now;
                ok = true;
            }
        }
        if (!ok) engine::Log::Warning("Remote configuration fetch failed{}", offline ? ": no network" : "");
        // Called after the lock is released, so the callback may call Activate or GetValue; the
        // mutex isn't recursive.
        if (done) done(ok);
    });
}

void LocalRemoteConfig::Activate(std::function<void(bool changed)> done) {
    bool changed = false;
    {
        std::lock_guard lock(s_->mu);
        if (s_->fetched) {
            // Compared before the move, which would leave the fetched map in an unspecified state.
            changed = *s_->fetched != s_->active;
            s_->active = std::move(*s_->fetched);
            // Emptied so that a second Activate without a new fetch reports no change.
            s_->fetched.reset();
        }
    }
    // The new values are already active here; only the report is delayed.
    FrameDelay::Post(kAnswerFrames, [changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

std::string LocalRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(s_->mu);
    std::string k(key);
    // An active value wins even when it is an empty string. A key in neither map also gives an
    // empty string, so the caller can't tell the two apart.
    if (auto it = s_->active.find(k); it != s_->active.end()) return it->second;
    if (auto it = s_->defaults.find(k); it != s_->defaults.end()) return it->second;
    return {};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::lock_guard lock(s_->mu);
    // The set merges keys found in both maps and returns them sorted.
    std::set<std::string> keys;
    for (const auto& [k, v] : s_->active) keys.insert(k);
    for (const auto& [k, v] : s_->defaults) keys.insert(k);
    return {keys.begin(), keys.end()};
}

const std::filesystem::path& LocalRemoteConfig::source() const { return s_->source; }

void LocalRemoteConfig::SetDependencyFails(bool fail) {
    std::lock_guard lock(s_->mu);
    s_->dependencyFails = fail;
}

void LocalRemoteConfig::SetFetchFails(bool fail) {
    std::lock_guard lock(s_->mu);
    s_->fetchFails = fail;
}

}  // namespace platform
