/*
 * Checks that LocalNotifications keeps its channels and scheduled notifications in a file under
 * the data folder, by writing through one instance and reading through new ones built on the same
 * folder. The first test registers, schedules, replaces and cancels in a single run, so its later
 * steps rely on what the earlier ones left on disk. A channel has to be registered before a
 * notification can be scheduled on it. The second test plants damaged contents and expects an
 * empty service, a ".bad" copy and one logged error.
 */
#include "engine/Files.h"
#include "platform/LocalNotifications.h"
#include "tests/platform/PlatformTest.h"

using namespace platform;

namespace {

using NotificationsTest = platformtest::PlatformTest;

LocalNotification Reminder(int id, engine::DateTime at, std::string channel = "game_channel0") {
    LocalNotification n;
    n.id = id;
    n.title = "Title " + std::to_string(id);
    n.text = "Text \"quoted\" é";
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_big";
    n.fireTime = at;
    n.channelId = std::move(channel);
    n.data = "DailyMorning";
    return n;
}

TEST_F(NotificationsTest, ScheduledNotificationsAreKeptAcrossRunsAndCancelled) {
    // The odd tick count makes the exact comparison of ticks further down fail if storing the fire
    // time rounds it.
    auto morning = engine::DateTime::FromYmd(2026, 5, 2, 8, 0, 0, engine::DateTimeKind::Local).AddTicks(1234567);
    auto noon = engine::DateTime::FromYmd(2026, 5, 2, 12, 0, 0, engine::DateTimeKind::Local);
    {
        // The block ends the first instance before the file is read again, so the later checks
        // can't be met from its memory.
        engine::Log::Capture log;
        LocalNotifications n(data.path());
        n.RegisterChannel({"game_channel0", "Default Game Channel", NotificationImportance::Default, "Generic notifications"});
        n.RegisterChannel({"news_channel2", "News Channel", NotificationImportance::High, "News feed notifications"});
        EXPECT_EQ(n.Schedule(Reminder(4, morning)), 4);
        EXPECT_EQ(n.Schedule(Reminder(6, noon)), 6);
        // An unknown channel gives nullopt instead of the id, and 7 must also be absent from the
        // two-entry list read back below.
        EXPECT_EQ(n.Schedule(Reminder(7, noon, "no_such_channel")), std::nullopt);
        EXPECT_TRUE(log.Contains("Notification 4 scheduled on game_channel0"));
        EXPECT_TRUE(log.Contains("no_such_channel"));
    }

    LocalNotifications again(data.path());
    auto channels = again.channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[1].id, "news_channel2");
    EXPECT_EQ(channels[1].importance, NotificationImportance::High);
    EXPECT_EQ(channels[1].description, "News feed notifications");
    auto list = again.scheduled();
    ASSERT_EQ(list.size(), 2u);
    const auto& first = list[0];
    EXPECT_EQ(first.id, 4);
    EXPECT_EQ(first.title, "Title 4");
    EXPECT_EQ(first.text, "Text \"quoted\" é");
    EXPECT_EQ(first.smallIcon, "icon_small");
    EXPECT_EQ(first.largeIcon, "icon_big");
    EXPECT_EQ(first.fireTime.ticks, morning.ticks);
    EXPECT_EQ(first.fireTime.kind, engine::DateTimeKind::Local);
    EXPECT_EQ(first.channelId, "game_channel0");
    EXPECT_EQ(first.data, "DailyMorning");

    // The same id replaces the earlier notification.
    again.Schedule(Reminder(6, morning));
    ASSERT_EQ(again.scheduled().size(), 2u);
    EXPECT_EQ(again.scheduled()[1].fireTime, morning);

    again.Cancel(4);
    // A new instance for each check reads what was written to disk, not what `again` holds in
    // memory.
    ASSERT_EQ(LocalNotifications(data.path()).scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications(data.path()).scheduled()[0].id, 6);
    again.CancelAll();
    EXPECT_TRUE(LocalNotifications(data.path()).scheduled().empty());
    EXPECT_EQ(LocalNotifications(data.path()).channels().size(), 2u);  // channels stay
}

TEST_F(NotificationsTest, UnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    auto file = LocalNotifications::FilePath(data.path());
    // JSON cut short, an id that is text, negative ticks, and valid JSON whose top level is an
    // array instead of an object.
    for (const char* bad : {"{\"channels\":[", R"({"channels":[],"scheduled":[{"id":"x","fireTicks":1}]})",
                            R"({"channels":[],"scheduled":[{"id":1,"fireTicks":-5}]})", "[]"}) {
        SCOPED_TRACE(bad);
        engine::Files::WriteAtomic(file, bad);
        engine::Log::Capture log;
        LocalNotifications n(data.path());
        EXPECT_TRUE(n.scheduled().empty());
        EXPECT_TRUE(n.channels().empty());
        // Each round must replace the ".bad" file left by the round before, since the contents are
        // compared with this round's text.
        EXPECT_EQ(engine::Files::ReadAll(file.string() + ".bad"), bad);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

}  // namespace
