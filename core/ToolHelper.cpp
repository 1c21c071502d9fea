/*
 * Turns a duration into HH:MM:SS text and the date part of a text into a local midnight DateTime.
 * Both answer unusable input with a fixed value, "00:00:00" or the earliest DateTime, so callers
 * get no error signal. The local helpers do the padding, trimming, strict number reading and
 * calendar checks.
 */
#include "core/ToolHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace jambry {

namespace {

// A negative duration gives negative parts, which also become "00".
std::string TwoDigits(long long part) {
    if (part < 1) return "00";
    if (part < 10) return "0" + std::to_string(part);
    return std::to_string(part);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole number with an optional sign; nothing else allowed.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Needs m in 1 to 12, as it indexes the table with m - 1.
int DaysIn(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::string ToolHelper::GetTextTime(double sec, int /*mode*/) {
    // The duration is kept in whole milliseconds (nearest, ties to even), as a time span is.
    constexpr double kMaxMs = 9.2e14;
    if (!std::isfinite(sec)) return "00:00:00";
    const double ms = std::nearbyint(sec * 1000.0);
    // Checked before the cast, since converting a double outside the long long range is undefined.
    if (std::fabs(ms) > kMaxMs) return "00:00:00";
    const auto total = static_cast<long long>(ms);
    // Whole days are dropped: 90061 seconds is 25 hours, 1 minute and 1 second, shown as
    // "01:01:01".
    const long long hours = (total / 3'600'000) % 24;
    const long long minutes = (total / 60'000) % 60;
    const long long seconds = (total / 1000) % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

engine::DateTime ToolHelper::ToDateTime(std::string_view datetime, char dateSpliter, char /*timeSpliter*/,
                                        char /*spliter*/) {
    const engine::DateTime earliest(0, engine::DateTimeKind::Local);
    std::string_view text = Trim(datetime);
    // Drops the time of day. The text is trimmed first, or a leading blank would leave nothing.
    if (auto blank = text.find(' '); blank != std::string_view::npos) text = text.substr(0, blank);

    std::vector<std::string_view> pieces;
    for (size_t from = 0;;) {
        size_t at = text.find(dateSpliter, from);
        pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    // Pieces beyond the third are ignored.
    if (pieces.size() < 3) return earliest;
    auto year = ParseInt(pieces[0]), month = ParseInt(pieces[1]), day = ParseInt(pieces[2]);
    if (!year || !month || !day) return earliest;
    // The month is tested before DaysIn uses it. 2023-2-29 is refused, 2024-2-29 passes.
    if (*year < 1 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month))
        return earliest;
    return engine::DateTime::FromYmd(*year, *month, *day, 0, 0, 0, engine::DateTimeKind::Local);
}

}  // namespace jambry
