/*
 * Turns event enum values into text, falling back to decimal digits for a number outside the
 * accepted members, so a value cast from an unknown integer still yields usable text.
 */
#include "sdk/analytics/EnumNames.h"

namespace jambry {

std::string EnumNames::Of(AdType t) {
    const int n = static_cast<int>(t);
    // The range bounds decide the route: 10 goes to ToString, while 0 and 11 come back as "0" and
    // "11".
    return n >= 1 && n <= 10 ? ToString(t) : std::to_string(n);
}

std::string EnumNames::Of(AdPlatform p) {
    const int n = static_cast<int>(p);
    return n >= 1 && n <= 3 ? ToString(p) : std::to_string(n);
}

std::string EnumNames::Of(LevelTrackingStatus s) {
    switch (s) {
        case LevelTrackingStatus::start:
        case LevelTrackingStatus::win:
        case LevelTrackingStatus::lose:
        case LevelTrackingStatus::quit: return ToString(s);
    }
    return std::to_string(static_cast<int>(s));
}

std::string EnumNames::Of(TaskQuestStatus s) {
    switch (s) {
        case TaskQuestStatus::start:
        case TaskQuestStatus::candone:
        case TaskQuestStatus::done: return ToString(s);
    }
    return std::to_string(static_cast<int>(s));
}

}  // namespace jambry
