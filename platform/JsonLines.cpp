/*
 * Stores records as text, one JSON object per line, and reads them back. Append writes on the
 * calling thread under a mutex that ReadAll shares, so a read never sees half of such a line;
 * AppendLater hands the same text to the file writer.
 */
#include "platform/JsonLines.h"

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <mutex>

namespace platform {

namespace {
std::mutex& AppendMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

bool JsonLines::Append(const std::filesystem::path& file, const engine::Json& record) {
    if (file.empty()) return false;  // no data folder: the sink keeps nothing
    // The text is built before the lock is taken, and the newline goes out in the same write as
    // the record.
    std::string line = engine::JsonDump(record);
    line.push_back('\n');
    std::lock_guard lock(AppendMutex());
    return engine::Files::Append(file, line);
}

void JsonLines::AppendLater(const std::filesystem::path& file, const engine::Json& record) {
    if (file.empty()) return;
    std::string line = engine::JsonDump(record);
    line.push_back('\n');
    engine::Files::AppendLater(file, line);
}

std::vector<engine::Json> JsonLines::ReadAll(const std::filesystem::path& file) {
    std::vector<engine::Json> records;
    std::string text;
    {
        std::lock_guard lock(AppendMutex());
        auto all = engine::Files::ReadAll(file);
        if (!all) return records;
        text = std::move(*all);
    }
    int bad = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still tried.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty()) {
            // Valid JSON that is not an object, such as a bare 5, counts as unreadable.
            if (auto j = engine::JsonParse(line); j && j->is_object()) records.push_back(std::move(*j));
            else ++bad;
        }
        start = end + 1;
    }
    if (bad > 0) engine::Log::Warning("{}: skipped {} unreadable line(s)", file.string(), bad);
    return records;
}

std::string JsonLines::Timestamp() {
    // One clock reading serves both parts, so seconds and milliseconds belong together; 7 ms
    // prints as .007.
    auto now = engine::Clock::UtcNow();
    return fmt::format("{}.{:03}", now.ToString(), now.Millisecond());
}

}  // namespace platform
