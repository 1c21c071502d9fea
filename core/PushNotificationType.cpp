/*
 * Turns a notification kind into its enumerator's spelling. PushNotification builds localization
 * keys from the result and stores it as the notification's data, so a changed string here also
 * changes which texts are looked up.
 */
#include "core/PushNotificationType.h"

namespace jambry {

const char* ToString(PushNotificationType type) {
    switch (type) {
        case PushNotificationType::None: return "None";
        case PushNotificationType::package: return "package";
        case PushNotificationType::Energ: return "Energ";
        case PushNotificationType::IceCream: return "IceCream";
        case PushNotificationType::DailyMorning: return "DailyMorning";
        case PushNotificationType::DailyNight: return "DailyNight";
        case PushNotificationType::DailyLogin: return "DailyLogin";
        case PushNotificationType::Next12hour: return "Next12hour";
        case PushNotificationType::Next24Hour: return "Next24Hour";
        case PushNotificationType::Next72hour: return "Next72hour";
        case PushNotificationType::Next48hour: return "Next48hour";
        case PushNotificationType::Upgrade: return "Upgrade";
    }
    // Reached only by a number outside the enumeration, cast to the type.
    return "None";
}

}  // namespace jambry
