/*
 * Tests the services that append records to files in the data folder, LocalAnalytics and
 * LocalAttribution, and the default set-up reached through Services. The tests log through the
 * public calls and read back with ReadAll, at times through a second instance on the same folder,
 * to show that the state lives in the file. The fixture holds the clock at one moment so that
 * whole records can be compared as text.
 */
#include "engine/Clock.h"
#include "engine/Files.h"
#include "platform/LocalAnalytics.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalNotifications.h"
#include "tests/platform/PlatformTest.h"

#include <fstream>

using namespace platform;

namespace {

class SinkTest : public platformtest::PlatformTest {
protected:
    SinkTest() {
        // A constant source stamps the records with 2026-03-04 05:06:07.000, the time the expected
        // texts below contain.
        engine::Clock::SetSource([] { return engine::DateTime::FromYmd(2026, 3, 4, 5, 6, 7).ticks; });
    }
    // The source is set for the whole process, so without the reset later tests would run on a
    // clock that stands still.
    ~SinkTest() override { engine::Clock::ResetSource(); }
};

TEST_F(SinkTest, AnalyticsLinesReadBackWithOrderedTypedParameters) {
    LocalAnalytics analytics(data.path());
    // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold, so it comes back
    // intact only if it is kept as an integer all the way.
    analytics.LogEvent("earn_virtual_currency",
                       {{"virtual_currency_name", "ruby"}, {"value", 9007199254740993LL}, {"item_name", "buy_IAP"}});
    analytics.LogEvent("ad_impression", {{"value", 0.1}, {"currency", "USD"}, {"count", 3}});
    analytics.LogEvent("TutStart_1.1.0");
    analytics.SetUserProperty("days_played", "2");
    analytics.SetUserId("u-1");

    auto records = analytics.ReadAll();
    ASSERT_EQ(records.size(), 5u);
    // Comparing the dumped text checks the order of the keys as well as their values.
    EXPECT_EQ(records[0].dump(),
              R"({"time":"2026-03-04 05:06:07.000","kind":"event","name":"earn_virtual_currency",)"
              R"("params":{"virtual_currency_name":"ruby","value":9007199254740993,"item_name":"buy_IAP"}})");
    EXPECT_EQ(records[1]["params"]["value"].get<double>(), 0.1);
    EXPECT_TRUE(records[1]["params"]["count"].is_number_integer());
    EXPECT_EQ(engine::JsonDump(records[1]["params"]), R"({"value":0.1,"currency":"USD","count":3})");
    EXPECT_TRUE(records[2]["params"].empty());
    EXPECT_EQ(records[3]["kind"], "user_property");
    EXPECT_EQ(records[3]["name"], "days_played");
    EXPECT_EQ(records[3]["value"], "2");
    EXPECT_EQ(records[4]["kind"], "user_id");
    EXPECT_EQ(records[4]["value"], "u-1");

    // Another sink on the same folder appends to the same file.
    LocalAnalytics(data.path()).LogEvent("again");
    // The sixth record came from another instance but is seen through the first, so ReadAll has to
    // go back to the file.
    EXPECT_EQ(analytics.ReadAll().size(), 6u);
}

TEST_F(SinkTest, ALineCutShortByACrashIsSkipped) {
    LocalAnalytics analytics(data.path());
    analytics.LogEvent("before");
    ASSERT_TRUE(engine::Files::WaitForWrites());  // on disk before the crash cuts the next line
    {
        std::ofstream out(LocalAnalytics::FilePath(data.path()), std::ios::app);
        // Neither the string, the object nor the line is closed, as when a write stops halfway.
        out << R"({"time":"2026-03-04","kind":"ev)";
    }
    engine::Log::Capture log;
    auto records = analytics.ReadAll();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["name"], "before");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SinkTest, AttributionEventsAndAdRevenue) {
    LocalAttribution attribution(data.path());
    // A revenue of nullopt and an empty currency leave their keys out of the record, as the empty
    // placement does for "unit-1" below.
    attribution.TrackEvent({"tjorvu", std::nullopt, ""});
    attribution.TrackEvent({"w3ubn9", 4.99, "USD"});
    attribution.TrackAdRevenue({"applovin_max_sdk", 0.0125, "USD", "NetA", "unit-1", ""});
    attribution.TrackAdRevenue({"applovin_max_sdk", 0.5, "USD", "NetB", "unit-2", "level_end"});

    auto records = attribution.ReadAll();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].dump(), R"({"time":"2026-03-04 05:06:07.000","kind":"event","token":"tjorvu"})");
    EXPECT_EQ(records[1]["revenue"].get<double>(), 4.99);
    EXPECT_EQ(records[1]["currency"], "USD");
    EXPECT_EQ(engine::JsonDump(records[2]),
              R"({"time":"2026-03-04 05:06:07.000","kind":"ad_revenue","source":"applovin_max_sdk","revenue":0.0125,)"
              R"("currency":"USD","network":"NetA","unit":"unit-1"})");
    EXPECT_EQ(records[3]["placement"], "level_end");

    std::string adid = attribution.advertisingId();
    EXPECT_EQ(adid.size(), 32u);
    // The id has to outlive the instance that made it, and it must differ from the device id, so
    // that the two are not mixed up.
    EXPECT_EQ(LocalAttribution(data.path()).advertisingId(), adid);
    EXPECT_NE(adid, device->uniqueId());
}

}  // namespace

namespace {

// The services reached through Services without set-up keep their files in the data folder.
TEST_F(SinkTest, DefaultServicesKeepTheirFilesInTheDataFolder) {
    // The data path is shared by the whole process, so the old one is taken here and put back
    // before the checks.
    auto previous = engine::Files::DataPath();
    testsupport::TempDir folder;
    engine::Files::SetDataPath(folder.path());
    // The reset comes after the path change, so that the services used below are built on the new
    // folder and not on the earlier one.
    platform::Services::Reset();

    std::string id = Services::device().uniqueId();
    Services::analytics().LogEvent("first_open");
    Services::attribution().TrackEvent({"tjorvu", std::nullopt, ""});
    Services::notifications().RegisterChannel({"game_channel0", "Default Game Channel", NotificationImportance::Default, ""});
    engine::Files::SetDataPath(previous);

    // The file holds the bare id, with no JSON around it and no line break after it.
    EXPECT_EQ(engine::Files::ReadAll(folder.path() / "device_id"), id);
    EXPECT_EQ(LocalAnalytics(folder.path()).ReadAll().size(), 1u);
    EXPECT_EQ(LocalAttribution(folder.path()).ReadAll().size(), 1u);
    EXPECT_TRUE(engine::Files::Exists(folder.path() / "notifications.json"));
}

}  // namespace
