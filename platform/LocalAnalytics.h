#pragma once
// The local analytics sink: each call appends one JSON line to "analytics.jsonl" in the data folder:
//   {"time":"2026-01-02 03:04:05.678","kind":"event","name":"level_start","params":{"level":3}}
//   {"time":...,"kind":"user_property","name":"days_played","value":"2"}
//   {"time":...,"kind":"user_id","value":"..."}
// Parameters keep their order; texts are strings, integers exact, decimals JSON numbers. The lines
// are written by the file writer thread in the order logged; a crash may lose the last ones.
#include "platform/Analytics.h"

#include "engine/Json.h"

#include <filesystem>
#include <vector>

namespace platform {

class LocalAnalytics : public IAnalytics {
public:
    explicit LocalAnalytics(std::filesystem::path dataFolder);
    static std::filesystem::path FilePath(const std::filesystem::path& dataFolder);

    void LogEvent(std::string_view name, const AnalyticsParams& params = {}) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view id) override;

    // The records written so far (tests).
    std::vector<engine::Json> ReadAll() const;

private:
    void Write(engine::Json record);
    std::filesystem::path file_;
};

}  // namespace platform
