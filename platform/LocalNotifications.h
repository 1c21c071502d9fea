#pragma once
// The local notification service: channels and scheduled notifications are kept in
// "notifications.json" in the data folder (rewritten atomically by the file writer after each change,
// a later change replacing a write still queued) and every action
// is logged. Nothing is delivered on the desktop. An unreadable file is logged, moved aside
// ("notifications.json.bad") and the service starts empty.
#include "platform/Notifications.h"

#include <filesystem>
#include <mutex>

namespace platform {

class LocalNotifications : public INotifications {
public:
    explicit LocalNotifications(std::filesystem::path dataFolder);
    static std::filesystem::path FilePath(const std::filesystem::path& dataFolder);

    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> channels() const override;
    std::optional<int> Schedule(const LocalNotification& n) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<LocalNotification> scheduled() const override;
    std::optional<std::string> openedFrom() const override;

    // The data of the notification that opened the app (the app's start-up, tests).
    void SetOpenedFrom(std::optional<std::string> data);

private:
    void Load();
    void SaveLocked() const;

    std::filesystem::path file_;
    mutable std::mutex mu_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    std::optional<std::string> openedFrom_;
};

}  // namespace platform
