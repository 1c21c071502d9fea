#pragma once
// Draining the pending-event queue into pages: each page is sent, or written to an event file when
// sending is off or failed, or put back at the end of the queue when even the write fails.
#include "sdk/events/EventQueue.h"
#include "sdk/wire/EventItem.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace jambry {

class EventBackgroundService {
public:
    // Adds the item to the batch (the caller stamps its install channel on it first).
    using AddToBatch = std::function<void(std::vector<EventItem>& batch, EventItem item)>;
    // Sends one page under its batch id; true when it was delivered.
    using SendPage = std::function<bool(const std::vector<EventItem>&, const std::string& batchId)>;

    // One drain of the queue (blocking; call it from a worker). Takes the items present at the
    // start, in pages of Constants::LogBatchSize: the first page that is not delivered switches
    // the rest of the drain to files. Each page gets its batch id here and keeps it in its file. True when the queue was empty or a page was delivered.
    // When something fails midway, every item taken out and neither delivered nor written goes
    // back to the end of the queue.
    static bool SendOrSaveEventQueueToFile(EventQueue& queue, const std::filesystem::path& applicationFolder,
                                           const AddToBatch& addToBatch, const SendPage& send, bool onlySaveFile);

    // The pause drain: every page to a file at once, nothing sent. True only for an empty queue.
    static bool SaveEventQueueToFileSync(EventQueue& queue, const std::filesystem::path& applicationFolder,
                                         const AddToBatch& addToBatch);
};

}  // namespace jambry
