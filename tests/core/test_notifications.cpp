// Local notifications: the set scheduled once per run, reminder times, replacements, energy and
// ice-cream reminders, texts by day.
#include "core/ItemType.h"
#include "core/PushNotification.h"
#include "engine/Localization.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/LocalNotifications.h"
#include "platform/Services.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

namespace {

using engine::DateTime;
using jambry::PushNotification;
using jambry::PushNotificationType;

class RecordingAnalytics : public platform::IAnalytics {
public:
    struct Event {
        std::string name;
        platform::AnalyticsParams params;
    };
    explicit RecordingAnalytics(std::vector<Event>& out) : out_(out) {}
    void LogEvent(std::string_view name, const platform::AnalyticsParams& params) override {
        out_.push_back({std::string(name), params});
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view) override {}

private:
    std::vector<Event>& out_;
};

class NotificationTest : public coretest::DataTest {
protected:
    NotificationTest() {
        auto local = std::make_unique<platform::LocalNotifications>(data.path());
        notifications = local.get();
        platform::Services::SetNotifications(std::move(local));
        platform::Services::SetAnalytics(std::make_unique<RecordingAnalytics>(events));
        LoadFresh();
        dc->gameData.energy = 5;
        SetTruckUnlock("9_9");  // locked unless a test unlocks it
        push = services->AddComponent<PushNotification>();
        Frames(1);
    }
    ~NotificationTest() override {
        PushNotification::instance = nullptr;
        platform::Services::SetNotifications(nullptr);
        platform::Services::SetAnalytics(nullptr);
    }
    void SetLocalTime(int y, int mo, int d, int h, int mi) {
        nowTicks = DateTime::FromYmd(y, mo, d, h, mi, 0).ticks;  // local offset 0
    }
    std::optional<platform::LocalNotification> Scheduled(int id) const {
        for (const auto& n : notifications->scheduled())
            if (n.id == id) return n;
        return std::nullopt;
    }
    // The scheduled notification of that id; a default one (and a failure) when there is none.
    platform::LocalNotification At(int id) const {
        auto n = Scheduled(id);
        if (!n) ADD_FAILURE() << "no notification " << id;
        return n.value_or(platform::LocalNotification{});
    }
    void SetTruckUnlock(const char* unlock) {
        for (auto& item : dc->itemsData.items)
            if (item.id == 102000) item.unlock = unlock;
    }
    DateTime Local(int y, int mo, int d, int h) const { return DateTime::FromYmd(y, mo, d, h, 0, 0, engine::DateTimeKind::Local); }
    // Unlocks the ice-cream truck with this much time left on its timer.
    void IceCreamTruck(int durationSeconds, double stampAgo) {
        SetTruckUnlock("1_1");
        dc->SetIceCreamTimeStamp(jambry::DataController::NowUtc() - stampAgo);
        dc->SetIceCreamDuration(durationSeconds);
    }

    platform::LocalNotifications* notifications = nullptr;
    std::vector<RecordingAnalytics::Event> events;
    PushNotification* push = nullptr;
};

TEST_F(NotificationTest, ChannelsAndOneSetPerRunAllOnTheGameChannel) {
    auto channels = notifications->channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "game_channel0");
    EXPECT_EQ(channels[1].id, "news_channel2");
    EXPECT_EQ(channels[2].id, "reminder_channel1");

    SetLocalTime(2026, 6, 3, 7, 30);  // a Wednesday
    platform::LocalNotification stale;
    stale.id = 77;
    stale.channelId = "game_channel0";
    stale.fireTime = Local(2026, 6, 10, 8);
    notifications->Schedule(stale);

    push->SetUpNotification();
    auto first = notifications->scheduled();
    EXPECT_FALSE(Scheduled(77));  // cancelled first
    ASSERT_EQ(first.size(), 6u);  // six reminders, energy full, no truck
    for (const auto& n : first) {
        EXPECT_EQ(n.channelId, "game_channel0");
        EXPECT_EQ(n.smallIcon, "icon_small");
        EXPECT_EQ(n.largeIcon, "icon_big");
    }
    EXPECT_EQ(At(4).data, "DailyMorning");
    EXPECT_EQ(At(4).title, engine::Localization::Get("PushNotificationType_DailyMorning_title"));

    // A second set-up in the run (the quit step) changes nothing.
    AdvanceClock(3600);
    dc->gameData.energy = 0;
    push->SetUpNotification();
    push->OnApplicationQuit();
    auto second = notifications->scheduled();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].fireTime, first[i].fireTime);
}

TEST_F(NotificationTest, ReminderTimesByTheLocalHour) {
    struct Case {
        int hour, minute, later, earlier, pushHour;
        int day, expectedHour;  // expected push: day of June 2026, hour
    } cases[] = {
        {7, 30, 32, 8, 8, 3, 8},    // morning: today
        {9, 10, 32, 8, 8, 4, 8},    // morning: tomorrow
        {8, 30, 32, 8, 8, 3, 8},    // during the push hour: today (already past)
        {13, 0, 84, 60, 12, 6, 12}, // three days later
        {11, 0, 84, 60, 12, 5, 12}, // two days later
        {20, 0, 104, 80, 8, 7, 8},
    };
    for (const auto& k : cases) {
        DateTime now = DateTime::FromYmd(2026, 6, 3, k.hour, k.minute, 0, engine::DateTimeKind::Local);
        EXPECT_EQ(PushNotification::ReminderTime(now, k.later, k.earlier, k.pushHour), Local(2026, 6, k.day, k.expectedHour))
            << k.hour << ":" << k.minute << " push hour " << k.pushHour;
    }
}

TEST_F(NotificationTest, PassedReminderIsNotScheduled) {
    SetLocalTime(2026, 6, 3, 8, 30);
    push->SetUpNotification();
    EXPECT_FALSE(Scheduled(4));  // 08:00 today has passed
    EXPECT_EQ(At(5).fireTime, Local(2026, 6, 3, 19));
}

TEST_F(NotificationTest, EnergyReminderHasItsOwnKindAndTexts) {
    struct Case {
        int energy;
        std::optional<double> after;
    } cases[] = {{0, 9000.0}, {2, 5400.0}, {3, std::nullopt},
                 {std::numeric_limits<int>::min(), 9000.0}};  // a damaged value: counted as empty
    for (const auto& k : cases) {
        SCOPED_TRACE(k.energy);
        push->hasInit = false;
        dc->gameData.energy = k.energy;
        SetLocalTime(2026, 6, 3, 7, 30);
        push->SetUpNotification();
        auto n = Scheduled(static_cast<int>(PushNotificationType::Energ));
        ASSERT_EQ(n.has_value(), k.after.has_value());
        EXPECT_FALSE(Scheduled(static_cast<int>(PushNotificationType::IceCream)));
        if (!n) continue;
        EXPECT_EQ(n->fireTime, engine::Clock::Now().AddSeconds(*k.after));
        EXPECT_EQ(n->data, "Energ");
        EXPECT_EQ(n->title, engine::Localization::Get("PushNotificationType_Energ_title"));
        EXPECT_NE(n->title, engine::Localization::Get("PushNotificationType_IceCream_title"));
    }
}

TEST_F(NotificationTest, IceCreamReminderFollowsTheTruckTimer) {
    SetLocalTime(2026, 6, 3, 7, 30);
    // Two hours on the timer, one already spent since its stamp: one hour left.
    IceCreamTruck(7200, 3600);
    push->SetUpNotification();
    auto n = Scheduled(3);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->data, "IceCream");
    EXPECT_EQ(n->fireTime, engine::Clock::Now().AddSeconds(3600));
}

TEST_F(NotificationTest, IceCreamReplacesTheFirstLaterReminderOnly) {
    SetLocalTime(2026, 6, 3, 9, 0);
    IceCreamTruck(2 * 3600, 0);  // ready at 11:00; the morning reminder is tomorrow 08:00
    std::vector<std::string> kinds;
    push->SetUpNotification();
    EXPECT_FALSE(Scheduled(4));  // morning replaced
    EXPECT_TRUE(Scheduled(6));   // the noon reminder is kept
    EXPECT_TRUE(Scheduled(5));
    // The replacement and the truck's own reminder share the ice-cream id: one notification.
    EXPECT_EQ(At(3).fireTime, engine::Clock::Now().AddSeconds(7200));

    push->hasInit = false;
    IceCreamTruck(300, 0);  // five minutes: no reminder of its own
    push->SetUpNotification();
    EXPECT_EQ(At(3).fireTime, Local(2026, 6, 4, 8));
}

TEST_F(NotificationTest, StarterPackReplacesTheReminderNearTheOfferEnd) {
    SetLocalTime(2026, 6, 3, 9, 0);
    dc->SetLevelState(1, 7, 1);
    // The offer began 2 days 23 hours before 08:00 tomorrow: it ends at 07:00 tomorrow... too far;
    // 2 days 23 h 45 min before: it ends at 07:45 tomorrow, within 30 minutes of the morning reminder.
    double tomorrow8 = engine::Clock::GameSeconds(engine::Clock::ToUtc(Local(2026, 6, 4, 8)));
    engine::PlayerPrefs::SetFloat("starter_pack", static_cast<float>(tomorrow8 - (3 * 86400 - 15 * 60)));
    push->SetUpNotification();
    EXPECT_EQ(At(1).fireTime, Local(2026, 6, 4, 8));
    EXPECT_FALSE(Scheduled(4));

    push->hasInit = false;
    engine::PlayerPrefs::SetInt("has_buy_starter_pack", 1);
    push->SetUpNotification();
    EXPECT_FALSE(Scheduled(1));
    EXPECT_TRUE(Scheduled(4));
}

TEST_F(NotificationTest, MorningTextsOfTheWeekend) {
    struct Case {
        int day;
        const char* key;
    } cases[] = {{6, "PushNotificationType_SaturdayMorning_title"},
                 {7, "PushNotificationType_SundayMorning_title"},
                 {8, "PushNotificationType_DailyMorning_title"}};
    for (const auto& k : cases) {
        push->hasInit = false;
        SetLocalTime(2026, 6, k.day, 6, 0);
        push->SetUpNotification();
        EXPECT_EQ(At(4).title, engine::Localization::Get(k.key)) << k.day;
    }
}

TEST_F(NotificationTest, OpeningNotificationIsReported) {
    notifications->SetOpenedFrom("DailyNight");
    // A duplicate reports nothing and takes no instance.
    engine::GameObject::Create("Other")->AddComponent<PushNotification>();
    Frames(1);
    EXPECT_EQ(PushNotification::instance.get(), push);
    EXPECT_TRUE(events.empty());
    Seconds(1.1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "track_push_local");
    EXPECT_EQ(std::get<std::string>(events[0].params.at(0).value.v), "DailyNight");
}

}  // namespace
