/*
 * Looks up a configuration text in two steps, remote first and then the built-in asset, asking for
 * the remote value through one getter shared by the whole program.
 */
#include "core/ConfigSource.h"

#include "engine/Assets.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

#include <utility>

namespace jambry {

namespace {
ConfigSource::RemoteGetter& Getter() {
    // Built on first use, so SetRemote works even during another file's static initialisation.
    static ConfigSource::RemoteGetter g;
    return g;
}
}  // namespace

void ConfigSource::SetRemote(RemoteGetter getter) { Getter() = std::move(getter); }

std::string ConfigSource::RemoteValue(const std::string& key) {
    auto& g = Getter();
    // An empty std::function tests false, so SetRemote({}) goes back to the platform service.
    if (g) return g(key);
    return platform::Services::remoteConfig().GetValue(key);
}

std::optional<std::string> ConfigSource::Text(const std::string& key, const std::string& assetPath) {
    std::string remote = RemoteValue(key);
    if (!remote.empty()) return remote;
    return BuiltIn(assetPath);
}

std::optional<std::string> ConfigSource::BuiltIn(const std::string& assetPath) {
    if (!engine::Assets::Exists(assetPath)) return std::nullopt;
    return engine::Assets::Text(assetPath);
}

}  // namespace jambry
