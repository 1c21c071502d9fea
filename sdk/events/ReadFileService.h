#pragma once
// Re-sends the stored event files: each file as one page under the batch id in its name (a file
// without one: an id made from its content, the same at every replay); delivered files are
// deleted, files older than the age limit are deleted unsent.
#include "sdk/wire/EventItem.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace jambry {

class ReadFileService {
public:
    // Sends one page under its batch id and tells whether it was delivered. Runs on the replaying
    // thread.
    using SendPage = std::function<bool(const std::vector<EventItem>&, const std::string& batchId)>;

    // Blocking (call it from a worker). A name that is not a time in the file-name format is never
    // deleted for age. A file that cannot be opened ends this replay ("Read file error: ...").
    static void ReadFiles(const std::filesystem::path& applicationFolder, const SendPage& send, int limitDay);
};

}  // namespace jambry
