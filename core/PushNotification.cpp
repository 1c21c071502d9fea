/*
 * Plans the local notifications from the local clock and the player's data, and separately reports
 * the one that opened the app. SetUpNotification clears the old schedule, places six reminders at
 * fixed hours, then adds the energy and ice-cream ones. Before a fixed-hour reminder is scheduled,
 * Replacement may give its time to a waiting starter-pack or ice-cream message. The list
 * pushNotificationTypes holds the candidates and loses each one used, so it must be filled before
 * the first reminder.
 */
#include "core/PushNotification.h"

#include "core/DataController.h"
#include "core/ItemType.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>

namespace jambry {

namespace {

constexpr int IceCreamItem = 102000;

platform::NotificationChannel Channel(const char* id, const char* name, const char* description) {
    platform::NotificationChannel c;
    c.id = id;
    c.name = name;
    c.importance = platform::NotificationImportance::Default;
    c.description = description;
    return c;
}

// Game seconds (UTC) of a local date.
double UtcGameSeconds(engine::DateTime local) { return engine::Clock::GameSeconds(engine::Clock::ToUtc(local)); }

}  // namespace

void PushNotification::Start() {
    if (instance && instance.get() != this) return;
    instance = this;
    auto& manager = platform::Services::notifications();
    manager.RegisterChannel(Channel(ChannelId, "Default Game Channel", "Generic notifications"));
    manager.RegisterChannel(Channel(NewsChannelId, "News Channel", "News feed notifications"));
    manager.RegisterChannel(Channel(ReminderChannelId, "Reminder Channel", "Reminder notifications"));
    StartRoutine(ReportOpenedFrom());
}

engine::Routine PushNotification::ReportOpenedFrom() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (auto data = platform::Services::notifications().openedFrom())
        platform::Services::analytics().LogEvent("track_push_local", {{"type_push", *data}});
}

int PushNotification::IceCreamSecondsLeft() {
    auto* data = DataController::Instance.get();
    if (!data) return 0;
    int duration = data->IceCreamDuration();
    double passed = std::floor(DataController::NowUtc() - data->IceCreamTimeStamp());
    // A stamp later than the current time gives a negative count, which would stretch the timer
    // beyond its duration. Otherwise a duration of 600 with 250.7 seconds gone leaves 600 - 250 =
    // 350.
    if (!(passed > 0)) passed = 0;
    double left = static_cast<double>(duration) - passed;
    return left > 0 ? static_cast<int>(left) : 0;
}

// With 32, 8 and push hour 8, a call at 07:00 gives today 08:00, and one at 09:00 gives midnight
// plus 32 hours, tomorrow 08:00.
engine::DateTime PushNotification::ReminderTime(engine::DateTime localNow, int later, int earlier, int pushHour) {
    int hours = localNow.Hour() > pushHour ? later : earlier;
    return localNow.Date().AddHours(hours);
}

void PushNotification::SetUpNotification() {
    if (hasInit) return;
    hasInit = true;
    auto* data = DataController::Instance.get();
    if (!data) {
        engine::Log::Warning("Notifications: no player data; nothing scheduled");
        return;
    }
    platform::Services::notifications().CancelAll();
    using T = PushNotificationType;
    // Only package and IceCream have a fitting rule in Replacement; the other entries are passed
    // over. The search goes front to back, so package wins a time that both fit.
    pushNotificationTypes = {T::package, T::Energ, T::IceCream, T::DailyMorning, T::DailyNight, T::DailyLogin, T::Upgrade};

    ScheduleReminder(T::DailyMorning, 32, 8, 8);
    ScheduleReminder(T::DailyLogin, 36, 12, 12);
    ScheduleReminder(T::DailyNight, 43, 19, 19);
    // These three lie further out: 32 hours is tomorrow 08:00, 60 is 12:00 two days on and 80 is
    // 08:00 three days on, each a day later once the push hour is past.
    ScheduleReminder(T::Next12hour, 56, 32, 8);
    ScheduleReminder(T::Next24Hour, 84, 60, 12);
    ScheduleReminder(T::Next48hour, 104, 80, 8);

    engine::DateTime now = engine::Clock::Now();
    int energy = std::max(data->Energy(), 0);
    // Half an hour for each point short of 5: energy 0 fires after 9000 seconds, energy 2 after
    // 5400, and 3 or more gets no reminder.
    if (energy <= 2) Schedule(T::Energ, now.AddSeconds((5 - energy) * 1800.0));

    if (data->IsItemUnlocked(IceCreamItem)) {
        int left = IceCreamSecondsLeft();
        if (left > 300) Schedule(T::IceCream, now.AddSeconds(left));
    }
}

void PushNotification::ScheduleReminder(PushNotificationType kind, int later, int earlier, int pushHour) {
    engine::DateTime t = ReminderTime(engine::Clock::Now(), later, earlier, pushHour);
    // A replacement keeps the time but brings its own texts and id, and the reminder it displaces
    // is not scheduled.
    Schedule(Replacement(t).value_or(kind), t);
}

std::optional<PushNotificationType> PushNotification::Replacement(engine::DateTime t) {
    auto* data = DataController::Instance.get();
    if (!data) return std::nullopt;
    double nowGame = DataController::NowUtc();
    // The push time is local, while the timers run in UTC game seconds, so it is converted before
    // they are compared.
    double tGame = UtcGameSeconds(t);
    for (auto it = pushNotificationTypes.begin(); it != pushNotificationTypes.end(); ++it) {
        bool fits = false;
        if (*it == PushNotificationType::IceCream) {
            // Fits once the truck's timer will have run out by the push time.
            fits = data->IsItemUnlocked(IceCreamItem) && nowGame + IceCreamSecondsLeft() <= tGame;
        } else if (*it == PushNotificationType::package) {
            double began = engine::PlayerPrefs::GetFloat("starter_pack", 0.0f);
            double end = began + StarterPackSeconds;
            // The offer must be running, not bought, and end within 30 minutes of the push time.
            // One begun at 12:10 ends 72 hours later, 600 seconds from a 12:00 push that day, so
            // it fits.
            fits = data->GetLevelState(1, 7) > 0 && nowGame - began < StarterPackSeconds &&
                   engine::PlayerPrefs::GetInt("has_buy_starter_pack", 0) == 0 && std::fabs(end - tGame) < 1800;
        }
        if (fits) {
            PushNotificationType kind = *it;
            // Erasing invalidates the iterator, so the kind is copied first and the loop is left
            // at once.
            pushNotificationTypes.erase(it);
            return kind;
        }
    }
    return std::nullopt;
}

void PushNotification::Schedule(PushNotificationType kind, engine::DateTime fireTime) {
    engine::DateTime now = engine::Clock::Now();
    std::string name = ToString(kind);
    if (fireTime <= now) {
        engine::Log::Info("Notification {} at {} has passed; not scheduled", name, fireTime.ToString());
        return;
    }
    std::string textKey = name;
    if (kind == PushNotificationType::DailyMorning) {
        if (now.DayOfWeek() == 6) textKey = "SaturdayMorning";
        if (now.DayOfWeek() == 0) textKey = "SundayMorning";
    }
    platform::LocalNotification n;
    n.id = static_cast<int>(kind);
    n.title = engine::Localization::Get("PushNotificationType_" + textKey + "_title");
    n.text = engine::Localization::Get("PushNotificationType_" + textKey + "_des");
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_big";
    n.fireTime = fireTime;
    n.channelId = ChannelId;
    // Holds the kind's name and not textKey, so the weekend texts still carry "DailyMorning".
    n.data = name;
    platform::Services::notifications().Schedule(n);
}

}  // namespace jambry
