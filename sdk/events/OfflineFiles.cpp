/*
 * Holds the lock shared by the file services and splits an event file into records. ReadEventLines
 * takes no lock itself: ReadFileService holds WriteMutex around the call, and locking again inside
 * would deadlock, as std::mutex is not recursive.
 */
#include "sdk/events/OfflineFiles.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "sdk/events/EventLineCodec.h"

#include <stdexcept>

namespace jambry {

std::mutex& OfflineFiles::WriteMutex() {
    // A function-local static is created on first use, and C++ makes that initialisation
    // thread-safe.
    static std::mutex m;
    return m;
}

std::vector<EventItem> OfflineFiles::ReadEventLines(const std::filesystem::path& path, std::size_t* unreadable) {
    if (unreadable) *unreadable = 0;
    auto text = engine::Files::ReadAll(path, kMaxFileBytes);
    if (!text) throw std::runtime_error("cannot read " + path.string());
    std::vector<EventItem> items;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // The last line may lack its line break; start then moves past the end and the loop stops.
        if (end == std::string::npos) end = text->size();
        std::string_view line(text->data() + start, end - start);
        start = end + 1;
        if (line.find_first_not_of(" \t\r\n\f\v") == std::string::npos) continue;
        EventItem item;
        switch (EventLineCodec::Read(line, item)) {
            case EventLineCodec::ReadResult::Record: break;
            case EventLineCodec::ReadResult::NoRecord:
                engine::Log::Warning("Not DeserializeObject");
                if (unreadable) ++*unreadable;
                continue;
            case EventLineCodec::ReadResult::Unreadable:
                engine::Log::Warning("Deserialize line failed in file {}: not an event record", path.string());
                if (unreadable) ++*unreadable;
                continue;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace jambry
