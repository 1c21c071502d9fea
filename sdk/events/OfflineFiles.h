#pragma once
// What the offline file services share: one writer at a time (files are opened without sharing),
// and the line reader of event files.
#include "sdk/wire/EventItem.h"

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <vector>

namespace jambry {

class OfflineFiles {
public:
    static std::mutex& WriteMutex();
    // An event file beyond this size is refused unread; a login file beyond kMaxLoginBytes too.
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;
    static constexpr std::size_t kMaxLoginBytes = std::size_t{1} << 20;
    // The records of an event file in line order. Blank lines are skipped; an unreadable line is
    // skipped with a warning ("Not DeserializeObject" or "Deserialize line failed in file ...").
    // The number of unreadable lines goes to *unreadable when given. Throws std::runtime_error when
    // the file cannot be opened or read.
    static std::vector<EventItem> ReadEventLines(const std::filesystem::path& path, std::size_t* unreadable = nullptr);
};

}  // namespace jambry
