#pragma once
// The local remote-configuration service. A fetch reads a JSON object (key -> value) from a file:
// "remote_config.json" in the data folder, or the file given with --remote-config. String values
// are served as they are, other JSON values as their JSON text. A missing file is a successful
// fetch with no values; an unreadable one is logged with its error and counts as empty. The data
// folder's own file is then moved aside ("<file>.bad"); a file the user names is left as it is.
// Answers come kAnswerFrames frames after the call. The test switches make the dependency check
// or the fetch fail; a fetch also fails while the device is offline.
#include "platform/RemoteConfig.h"

#include <filesystem>
#include <memory>

namespace platform {

class LocalRemoteConfig : public IRemoteConfig {
public:
    static constexpr int kAnswerFrames = 3;
    // A source file beyond this size is refused unread (our whole configuration is far smaller).
    static constexpr std::size_t kMaxSourceBytes = std::size_t{8} << 20;

    enum class SourceKind {
        DataFolder,  // the data folder's own file
        User,        // a file the user named
    };

    explicit LocalRemoteConfig(std::filesystem::path sourceFile, SourceKind kind = SourceKind::DataFolder);
    // "remote_config.json" in the folder.
    static std::filesystem::path DefaultSource(const std::filesystem::path& dataFolder);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(std::map<std::string, std::string> defaults) override;
    void Fetch(double cacheAgeSeconds, std::function<void(bool success)> done) override;
    void Activate(std::function<void(bool changed)> done = {}) override;
    std::string GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& source() const;
    void SetDependencyFails(bool fail);
    void SetFetchFails(bool fail);

    struct State;

private:
    std::shared_ptr<State> s_;
};

}  // namespace platform
