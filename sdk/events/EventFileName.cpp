/*
 * Formats and parses the names under which unsent pages and failed logins are stored.
 * ParseEventStem does the real checking, and BatchIdOf relies on it, so an id is returned only
 * from a stem whose time is valid too.
 */
#include "sdk/events/EventFileName.h"

#include "sdk/events/EventBatchId.h"

#include <fmt/format.h>

namespace jambry {

namespace {

// Indexes the text unchecked, so the caller must have tested the length first.
bool Digits(std::string_view s, std::size_t from, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 1900 is not and 2024 is.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string EventFileName::ForEvents(engine::DateTime t, std::string_view batchId) {
    return fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}_{:03}{}{}.jsonl", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second(), t.Millisecond(), batchId.empty() ? "" : "_", batchId);
}

std::optional<std::string> EventFileName::BatchIdOf(std::string_view s) {
    // With an invalid id ParseEventStem leaves the stem uncut, which then fails its test for 19
    // characters.
    if (s.size() != 20 + EventBatchId::kLength || s[19] != '_' || !ParseEventStem(s)) return std::nullopt;
    return std::string(s.substr(20));
}

std::string EventFileName::ForLogin(engine::DateTime t) {
    return fmt::format("{:04}-{:02}-{:02}.jsonl", t.Year(), t.Month(), t.Day());
}

std::optional<engine::DateTime> EventFileName::ParseEventStem(std::string_view s) {
    // yyyyMMdd_HHmmss_fff, optionally _<batch id>
    if (s.size() == 20 + EventBatchId::kLength && s[19] == '_' && EventBatchId::IsValid(s.substr(20))) s = s.substr(0, 19);
    if (s.size() != 19 || s[8] != '_' || s[15] != '_') return std::nullopt;
    int y, mo, d, h, mi, se, ms;
    if (!Digits(s, 0, 4, y) || !Digits(s, 4, 2, mo) || !Digits(s, 6, 2, d) || !Digits(s, 9, 2, h) ||
        !Digits(s, 11, 2, mi) || !Digits(s, 13, 2, se) || !Digits(s, 16, 3, ms))
        return std::nullopt;
    // The month is tested before DaysIn uses it as an index; 20230229 fails here because DaysIn
    // gives 28.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysIn(y, mo) || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return engine::DateTime::FromYmd(y, mo, d, h, mi, se).AddTicks(ms * engine::DateTime::TicksPerMillisecond);
}

}  // namespace jambry
