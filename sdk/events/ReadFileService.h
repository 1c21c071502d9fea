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

    // The extension added to a file set aside: one over the read bound, or one with no readable
    // line. Such files stay in the folder for inspection and are no longer read.
    static constexpr const char* kSetAsideExtension = ".bad";

    // Blocking (call it from a worker). A name that is not a time in the file-name format is never
    // deleted for age. A file that cannot be opened waits for the next replay ("Read file error:
    // ...") and the files after it are still sent.
    static void ReadFiles(const std::filesystem::path& applicationFolder, const SendPage& send, int limitDay);
};

}  // namespace jambry
