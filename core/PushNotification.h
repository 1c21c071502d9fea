#pragma once
// The game's local notifications: three daily reminders, three return reminders, an energy
// reminder, an ice-cream-truck reminder and the starter-pack reminder, computed once per run at
// Play after every earlier one was cancelled, all on "game_channel0". It also reports which
// notification opened the app.
#include "core/PushNotificationType.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

class PushNotification : public engine::Component {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr double StarterPackSeconds = 259200;

    // The first component that started; a later one does nothing.
    inline static engine::Ref<PushNotification> instance;

    std::vector<PushNotificationType> pushNotificationTypes;
    bool hasInit = false;

    void Start() override;
    // The quit step's set-up request: nothing after the set-up of this run.
    void OnApplicationQuit() override { SetUpNotification(); }

    // The first call of a run cancels every scheduled notification and schedules the set; later
    // calls do nothing.
    void SetUpNotification();

    // The push time of a reminder: today's local midnight plus later hours when the local hour is
    // past pushHour, else plus earlier hours.
    static engine::DateTime ReminderTime(engine::DateTime localNow, int later, int earlier, int pushHour);
    // Seconds left on the ice-cream truck's timer by its own rule (stored duration less the whole
    // seconds since its stamp, at least 0).
    static int IceCreamSecondsLeft();

private:
    engine::Routine ReportOpenedFrom();
    void ScheduleReminder(PushNotificationType kind, int later, int earlier, int pushHour);
    // The first replacement that fits push time t (removed from the list), if any.
    std::optional<PushNotificationType> Replacement(engine::DateTime t);
    // Schedules one notification of that kind at fire time (local); a time that has passed is
    // skipped (logged).
    void Schedule(PushNotificationType kind, engine::DateTime fireTime);
};

}  // namespace jambry
