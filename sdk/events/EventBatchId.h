#pragma once
// The id of one event page: made when the page is formed, sent in the "BatchId" header with every
// attempt, and kept in the name of the page's event file, so the back end can drop a page it has
// already stored (a reply that came after the client's time-out, a replay of its file).
#include "sdk/wire/EventItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace jambry {

class EventBatchId {
public:
    static constexpr const char* kHeader = "BatchId";
    static constexpr std::size_t kLength = 32;

    // 32 lowercase hex digits from the secure generator.
    static std::string New();
    // For a file written without an id: the same page always gives the same id.
    static std::string ForPage(const std::vector<EventItem>& page);
    // 32 lowercase hex digits.
    static bool IsValid(std::string_view id);
};

}  // namespace jambry
