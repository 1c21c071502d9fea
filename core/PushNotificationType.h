#pragma once
// Kinds of local notification; the value is also the notification's id.

namespace jambry {

enum class PushNotificationType : int {
    None = 0,
    package = 1,
    Energ = 2,
    IceCream = 3,
    DailyMorning = 4,
    DailyNight = 5,
    DailyLogin = 6,
    Next12hour = 7,
    Next24Hour = 8,
    Next72hour = 9,
    Next48hour = 10,
    Upgrade = 11,
};

// The kind's name as the enumeration spells it (the notification's data and text keys).
const char* ToString(PushNotificationType type);

}  // namespace jambry
