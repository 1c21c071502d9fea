/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to one JSON
 * file. The constructor loads the file, and from then on the methods that change either list do so
 * under the mutex and queue a full rewrite before letting it go. A channel has to be registered,
 * or loaded from the file, before a notification can be scheduled on it. The data of the
 * notification that opened the app is held in memory only and is not part of the file.
 */
#include "platform/LocalNotifications.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <algorithm>

namespace platform {

namespace {

engine::Json ChannelToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"importance", static_cast<int>(c.importance)},
            {"description", c.description}};
}

// Loading takes the time from "fireTicks" and "fireKind"; the "fireTime" text is there for people
// reading the file and is not parsed back.
engine::Json NotificationToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTicks", n.fireTime.ticks},
            {"fireKind", n.fireTime.kind == engine::DateTimeKind::Local ? "local" : "utc"},
            {"fireTime", n.fireTime.ToString()},
            {"channelId", n.channelId},
            {"data", n.data}};
}

// Gives an empty string for a missing key and for a value that isn't a string, so optional texts
// never make an entry invalid.
std::string Text(const engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<NotificationChannel> ChannelFromJson(const engine::Json& j) {
    // The id is the one required field, since notifications refer to a channel by it.
    if (!j.is_object() || Text(j, "id").empty()) return std::nullopt;
    NotificationChannel c;
    c.id = Text(j, "id");
    c.name = Text(j, "name");
    c.description = Text(j, "description");
    // An entry without "importance" keeps the default level.
    int importance = static_cast<int>(NotificationImportance::Default);
    if (auto it = j.find("importance"); it != j.end()) engine::FromJson(*it, importance);
    c.importance = static_cast<NotificationImportance>(importance);
    return c;
}

// Needs an id and a fire time in range; without them the entry could be neither cancelled nor
// timed. The texts may be missing.
std::optional<LocalNotification> NotificationFromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    LocalNotification n;
    auto id = j.find("id");
    auto ticks = j.find("fireTicks");
    if (id == j.end() || !engine::FromJson(*id, n.id)) return std::nullopt;
    if (ticks == j.end() || !engine::FromJson(*ticks, n.fireTime.ticks)) return std::nullopt;
    if (n.fireTime.ticks < 0 || n.fireTime.ticks > engine::DateTime::MaxTicks) return std::nullopt;
    // Any other text, or none, is read as UTC, matching the writer, which puts "utc" for every
    // kind but Local.
    n.fireTime.kind = Text(j, "fireKind") == "local" ? engine::DateTimeKind::Local : engine::DateTimeKind::Utc;
    n.title = Text(j, "title");
    n.text = Text(j, "text");
    n.smallIcon = Text(j, "smallIcon");
    n.largeIcon = Text(j, "largeIcon");
    n.channelId = Text(j, "channelId");
    n.data = Text(j, "data");
    return n;
}

}  // namespace

// file_ must be set before Load runs. Load takes no lock, as no other thread can hold the object
// during construction.
LocalNotifications::LocalNotifications(std::filesystem::path dataFolder) : file_(FilePath(dataFolder)) { Load(); }

std::filesystem::path LocalNotifications::FilePath(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    return dataFolder / "notifications.json";
}

void LocalNotifications::Load() {
    if (file_.empty()) {
        engine::Log::Warning("No data folder: scheduled notifications are not kept");
        return;
    }
    // Far above any number of scheduled notifications.
    constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    auto text = engine::Files::ReadAll(file_, kMaxFileBytes);
    // No text, as on a first run, means starting with empty lists and no error.
    if (!text) return;
    auto json = engine::JsonParse(*text, nullptr, kMaxFileBytes);
    bool good = json && json->is_object();
    // Entries are gathered in local lists first, so a file that turns out bad halfway leaves the
    // members untouched.
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    if (good) {
        auto c = json->find("channels");
        auto s = json->find("scheduled");
        good = c != json->end() && c->is_array() && s != json->end() && s->is_array();
        if (good) {
            // One bad entry rejects the whole file: with eleven good notifications and one lacking
            // its id, none of the twelve is loaded.
            for (const auto& e : *c) {
                auto ch = ChannelFromJson(e);
                if (!ch) good = false;
                else channels.push_back(std::move(*ch));
            }
            for (const auto& e : *s) {
                auto n = NotificationFromJson(e);
                if (!n) good = false;
                else scheduled.push_back(std::move(*n));
            }
        }
    }
    if (!good) {
        engine::Log::Error("Notifications file {} is unreadable; it is kept aside as .bad and nothing is scheduled",
                           file_.string());
        // Moved away before anything is saved, because the next change would write over the old
        // content.
        engine::Files::MoveAside(file_);
        return;
    }
    channels_ = std::move(channels);
    scheduled_ = std::move(scheduled);
}

// The caller holds mu_. Queuing under the lock keeps the order of the writes the same as the order
// of the changes. Both lists are written in full each time, and without a data folder nothing is
// written.
void LocalNotifications::SaveLocked() const {
    if (file_.empty()) return;
    engine::Json c = engine::Json::array();
    for (const auto& ch : channels_) c.push_back(ChannelToJson(ch));
    engine::Json s = engine::Json::array();
    for (const auto& n : scheduled_) s.push_back(NotificationToJson(n));
    engine::Json all = {{"channels", std::move(c)}, {"scheduled", std::move(s)}};
    // Written by the file writer: a burst of changes (the start-up schedules a dozen) lands as one
    // or two writes, in order, each whole; the quit waits for the last.
    engine::Files::WriteAtomicLater(file_, engine::JsonDump(all));
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        engine::Log::Warning("A notification channel without an id is ignored");
        return;
    }
    std::lock_guard lock(mu_);
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    // Registering an id again replaces the channel in place, so start-up code can repeat it
    // without making duplicates.
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
    engine::Log::Info("Notification channel {} registered", channel.id);
    SaveLocked();
}

std::vector<NotificationChannel> LocalNotifications::channels() const {
    std::lock_guard lock(mu_);
    return channels_;
}

std::optional<int> LocalNotifications::Schedule(const LocalNotification& n) {
    std::lock_guard lock(mu_);
    // The notification is refused with nullopt and the lists stay as they were when its channel is
    // unknown.
    if (std::none_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == n.channelId; })) {
        engine::Log::Warning("Notification {} not scheduled: no channel \"{}\"", n.id, n.channelId);
        return std::nullopt;
    }
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const auto& s) { return s.id == n.id; });
    // The id is the key: scheduling id 7 twice leaves one entry, holding the later text and time.
    // Callers must give different ids to notifications that should stand side by side.
    if (it != scheduled_.end()) *it = n;
    else scheduled_.push_back(n);
    engine::Log::Info("Notification {} scheduled on {} for {}{}", n.id, n.channelId, n.fireTime.ToString(),
                      n.fireTime.kind == engine::DateTimeKind::Local ? " local time" : " UTC");
    SaveLocked();
    return n.id;
}

void LocalNotifications::Cancel(int id) {
    std::lock_guard lock(mu_);
    // The size before erasing tells whether anything was removed; an unknown id is logged but
    // causes no write.
    auto before = scheduled_.size();
    std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
    engine::Log::Info("Notification {} cancelled{}", id, before == scheduled_.size() ? " (none was scheduled)" : "");
    if (before != scheduled_.size()) SaveLocked();
}

void LocalNotifications::CancelAll() {
    std::lock_guard lock(mu_);
    engine::Log::Info("All {} scheduled notification(s) cancelled", scheduled_.size());
    // Channels stay registered, so new notifications can be scheduled right away.
    scheduled_.clear();
    SaveLocked();
}

std::vector<LocalNotification> LocalNotifications::scheduled() const {
    std::lock_guard lock(mu_);
    // Returns a copy made under the lock, so the caller can walk it while other threads change the
    // list.
    return scheduled_;
}

std::optional<std::string> LocalNotifications::openedFrom() const {
    std::lock_guard lock(mu_);
    return openedFrom_;
}

void LocalNotifications::SetOpenedFrom(std::optional<std::string> data) {
    std::lock_guard lock(mu_);
    openedFrom_ = std::move(data);
}

}  // namespace platform
