/*
 * Turns a date-and-time text into a UTC engine::DateTime and shifts the engine clock to it. Parse
 * walks the text with one index that Digits and Eat advance only on a match, so a failed try at an
 * optional part leaves the position for the next test. Ranges are checked before a DateTime is
 * built. Apply keeps only the distance to the running clock, so time goes on from the chosen
 * moment.
 */
#include "app/ClockOption.h"

#include <cctype>

namespace jambry {
namespace {

// Reads exactly n digits at s[i]; advances i.
std::optional<int> Digits(const std::string& s, std::size_t& i, int n) {
    if (i + static_cast<std::size_t>(n) > s.size()) return std::nullopt;
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if (!std::isdigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    i += static_cast<std::size_t>(n);
    return v;
}

bool Eat(const std::string& s, std::size_t& i, char c) {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

// month must be 1 to 12, because it indexes the table; Parse tests that earlier in the same
// condition. Century years are leap only when divisible by 400: February has 29 days in 2000 but
// 28 in 2100.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<engine::DateTime> ClockOption::Parse(const std::string& s) {
    std::size_t i = 0;
    const auto year = Digits(s, i, 4);
    if (!year || !Eat(s, i, '-')) return std::nullopt;
    const auto month = Digits(s, i, 2);
    if (!month || !Eat(s, i, '-')) return std::nullopt;
    const auto day = Digits(s, i, 2);
    if (!day) return std::nullopt;
    if (*year < 2000 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
    if (*year == 9999 && *month == 12 && *day == 31) return std::nullopt;  // no room for a zone shift
    int hour = 0, minute = 0, second = 0;
    if (Eat(s, i, 'T') || Eat(s, i, ' ')) {
        const auto h = Digits(s, i, 2);
        if (!h || !Eat(s, i, ':')) return std::nullopt;
        const auto m = Digits(s, i, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (Eat(s, i, ':')) {
            const auto sec = Digits(s, i, 2);
            if (!sec) return std::nullopt;
            second = *sec;
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    std::optional<int> zoneMinutes;  // none: local time
    // A zone may follow a bare date too, as the time of day is optional: "2024-05-01+02" is
    // midnight at +02:00, so 22:00 UTC on 30 April.
    if (Eat(s, i, 'Z')) {
        zoneMinutes = 0;
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        const int sign = s[i] == '-' ? -1 : 1;
        ++i;
        const auto zh = Digits(s, i, 2);
        if (!zh) return std::nullopt;
        int zm = 0;
        if (i < s.size()) {
            // The result is ignored because the colon is optional: "+05:30" and "+0530" both give
            // 330 minutes. Once anything follows the hour, two digits are required, so "+05:" is
            // refused.
            Eat(s, i, ':');
            const auto m = Digits(s, i, 2);
            if (!m) return std::nullopt;
            zm = *m;
        }
        if (*zh > 14 || zm > 59) return std::nullopt;
        zoneMinutes = sign * (*zh * 60 + zm);
    }
    if (i != s.size()) return std::nullopt;
    if (!zoneMinutes)
        return engine::Clock::ToUtc(
            engine::DateTime::FromYmd(*year, *month, *day, hour, minute, second, engine::DateTimeKind::Local));
    const auto wall = engine::DateTime::FromYmd(*year, *month, *day, hour, minute, second, engine::DateTimeKind::Utc);
    // The offset is subtracted to get back to UTC: 12:00 with "+02:00" has zoneMinutes 120 and
    // becomes 10:00.
    return wall.AddMinutes(-*zoneMinutes);
}

void ClockOption::Apply(engine::DateTime utc) {
    // The old offset is cleared first so that UtcNow reads the unshifted clock. Otherwise a second
    // call would measure from the already shifted time and store the wrong distance.
    engine::Clock::SetOffsetSeconds(0);
    engine::Clock::SetOffsetSeconds(utc.SecondsSince(engine::Clock::UtcNow()));
}

}  // namespace jambry
