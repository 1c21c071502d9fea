/*
 * Empties the event queue in one sweep and then settles the events page by page: sent, written to
 * a file or put back. TakeBatch pulls them out through the caller's hook, and the paging loop
 * tries to send until one page is not delivered, then writes files from there on. The pause drain
 * runs the same loop with sending switched off.
 */
#include "sdk/events/EventBackgroundService.h"

#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/events/EventBatchId.h"
#include "sdk/events/WriteFileService.h"

#include <algorithm>

namespace jambry {

namespace {

// Takes up to n items out of the queue through addToBatch. On a failure the items taken so far
// (batched or not) go back to the queue before the failure is passed on.
std::vector<EventItem> TakeBatch(EventQueue& queue, std::size_t n, const EventBackgroundService::AddToBatch& addToBatch) {
    std::vector<EventItem> batch;
    batch.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        EventItem item;
        if (!queue.TryDequeue(item)) continue;
        try {
            if (addToBatch) {
                // The hook receives a copy, so item is still whole for the catch below, which puts
                // it back together with the batch.
                addToBatch(batch, item);
            } else {
                batch.push_back(std::move(item));
            }
        } catch (...) {
            batch.push_back(item);
            queue.EnqueueRange(std::move(batch));
            throw;
        }
    }
    return batch;
}

std::vector<EventItem> Slice(const std::vector<EventItem>& batch, std::size_t from, std::size_t size) {
    auto end = std::min(batch.size(), from + size);
    return std::vector<EventItem>(batch.begin() + static_cast<std::ptrdiff_t>(from), batch.begin() + static_cast<std::ptrdiff_t>(end));
}

// The paging loop advances by this size, so a configured 0 would never move it forward; the floor
// of 1 prevents that.
std::size_t PageSize() { return static_cast<std::size_t>(std::max(1, Constants::LogBatchSize())); }

}  // namespace

bool EventBackgroundService::SendOrSaveEventQueueToFile(EventQueue& queue, const std::filesystem::path& applicationFolder,
                                                        const AddToBatch& addToBatch, const SendPage& send, bool onlySaveFile) {
    bool sendSuccess = false;
    // The count is read once, so events that arrive during the drain, and pages put back by it,
    // wait for the next one.
    const std::size_t n = queue.Count();
    if (n == 0) return true;
    std::vector<EventItem> batch;
    try {
        batch = TakeBatch(queue, n, addToBatch);
    } catch (...) {
        engine::Log::Error("Event drain failed while taking events out; they went back to the queue");
        return false;
    }
    if (batch.empty()) return false;
    const std::size_t size = PageSize();
    std::size_t handled = 0;  // items delivered, written or put back so far
    try {
        // With 250 events and a size of 100, pages start at 0, 100 and 200. If the second is not
        // delivered, it and the third go to files, and the result is still true because of the
        // first.
        for (std::size_t from = 0; from < batch.size(); from += size) {
            auto page = Slice(batch, from, size);
            const std::string batchId = EventBatchId::New();
            if (!onlySaveFile) {
                if (send && send(page, batchId)) {
                    sendSuccess = true;
                    handled = from + page.size();
                    continue;
                }
                // The undelivered page falls through to the write with the same batchId, so its
                // file carries the id already used for the attempt.
                onlySaveFile = true;
            }
            if (!WriteFileService::WriteFileSync(applicationFolder, page, batchId)) queue.EnqueueRange(std::move(page));
            // The page may have been moved into the queue by now, so its length is worked out from
            // the batch: min(100, 250 - 200) = 50 for the last page above.
            handled = from + std::min(size, batch.size() - from);
        }
    } catch (...) {
        // Whatever failed, nothing taken out may be lost: the rest goes back, in order.
        engine::Log::Error("Event drain failed; {} events go back to the queue", batch.size() - handled);
        // While a page is being settled, handled still marks its start, so a page that throws goes
        // back whole with those after it.
        queue.EnqueueRange(std::vector<EventItem>(batch.begin() + static_cast<std::ptrdiff_t>(handled), batch.end()));
    }
    return sendSuccess;
}

bool EventBackgroundService::SaveEventQueueToFileSync(EventQueue& queue, const std::filesystem::path& applicationFolder,
                                                      const AddToBatch& addToBatch) {
    if (queue.Count() == 0) return true;
    SendOrSaveEventQueueToFile(queue, applicationFolder, addToBatch, {}, true);
    return false;
}

}  // namespace jambry
