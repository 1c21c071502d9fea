#pragma once
// The one-line JSON form of an EventItem in the event files, written and read without building a
// JSON tree. The output equals engine::ToJsonText of the record; lines of any other shape (written
// by hand, other member order, blanks) are read by the general JSON reader.
#include "sdk/wire/EventItem.h"

#include <optional>
#include <string>
#include <string_view>

namespace jambry {

class EventLineCodec {
public:
    // Appends the compact JSON of the item (no line break).
    static void Append(std::string& out, const EventItem& item);

    enum class ReadResult { Record, NoRecord, Unreadable };
    // A "null" line gives NoRecord; text that is not an event object gives Unreadable.
    static ReadResult Read(std::string_view line, EventItem& out);
};

}  // namespace jambry
