/*
 * Each method takes the one mutex for its whole body, so a page given to EnqueueRange stays
 * contiguous even while other threads add events.
 */
#include "sdk/events/EventQueue.h"

namespace jambry {

void EventQueue::Enqueue(EventItem item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

void EventQueue::EnqueueRange(std::vector<EventItem> items) {
    std::lock_guard lock(mutex_);
    for (auto& e : items) items_.push_back(std::move(e));
}

bool EventQueue::TryDequeue(EventItem& out) {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return false;
    out = std::move(items_.front());
    items_.pop_front();
    return true;
}

// The number may be outdated once the lock is released; use TryDequeue to test and take in one
// step.
std::size_t EventQueue::Count() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void EventQueue::Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

}  // namespace jambry
