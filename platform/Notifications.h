#pragma once
// Local notifications: channels, scheduling and cancelling.
#include "engine/Clock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;  // when it is delivered
    std::string channelId;
    std::string data;  // handed back when the notification opens the app
};

class INotifications {
public:
    virtual ~INotifications() = default;
    // Adds the channel, or replaces the one with its id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> channels() const = 0;
    // Schedules n (replacing a scheduled one with its id) and returns its id; nullopt (logged)
    // when it can't be scheduled (unknown channel).
    virtual std::optional<int> Schedule(const LocalNotification& n) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<LocalNotification> scheduled() const = 0;
    // The data of the notification that opened the app in this run, if one did.
    virtual std::optional<std::string> openedFrom() const = 0;
};

}  // namespace platform
