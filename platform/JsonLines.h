#pragma once
// Files of one JSON record per line, appended to (the analytics and attribution sinks).
#include "engine/Json.h"

#include <filesystem>
#include <vector>

namespace platform {

class JsonLines {
public:
    // Appends the record as one compact line (numbers in the C locale). Thread-safe. False (logged)
    // when the file can't be written; false without a log for an empty path.
    static bool Append(const std::filesystem::path& file, const engine::Json& record);
    // The same line appended by the file writer thread (Files::AppendLater): off the caller's frame,
    // and a crash may lose it.
    static void AppendLater(const std::filesystem::path& file, const engine::Json& record);
    // Every line that parses, in order; lines that don't (a write cut short by a crash) are skipped
    // with one log line. Empty when the file is missing.
    static std::vector<engine::Json> ReadAll(const std::filesystem::path& file);
    // The current UTC time as recorded in the lines: "yyyy-MM-dd HH:mm:ss.fff".
    static std::string Timestamp();
};

}  // namespace platform
