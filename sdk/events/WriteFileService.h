#pragma once
// Writes one unsent page to a new event file in "EventData": one compact JSON EventItem per line.
#include "sdk/wire/EventItem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace jambry {

class WriteFileService {
public:
    // Blocking; call it from a worker unless blocking is what the caller wants (the pause drain).
    // The file is named after the UTC time of writing and the page's batch id (a new one when none
    // is given), so every page has a file of its own. False (with the error "Write file error: ...") when nothing could be written; an empty
    // page writes nothing and gives false.
    static bool WriteFileSync(const std::filesystem::path& applicationFolder, const std::vector<EventItem>& items,
                              const std::string& batchId = {});
    // The file being written, empty between writes.
    static std::string CurrentFilePath();
};

}  // namespace jambry
