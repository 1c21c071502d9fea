#pragma once
// The pending-event queue: first in, first out, unbounded, safe to use from any thread. It is the
// one structure the SDK shares between threads.
#include "sdk/wire/EventItem.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace jambry {

class EventQueue {
public:
    void Enqueue(EventItem item);
    // Appends the items at the end, in their order (a page put back).
    void EnqueueRange(std::vector<EventItem> items);
    bool TryDequeue(EventItem& out);
    std::size_t Count() const;
    // Drops everything (tests).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<EventItem> items_;
};

}  // namespace jambry
