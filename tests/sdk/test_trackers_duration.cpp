// The play-time trackers over an injected SDK clock and wall clock: runs, saving and loading,
// pauses, and ad time.
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "sdk/duration/DurationWatcher.h"
#include "sdk/duration/VarkelLevelDuration.h"
#include "sdk/duration/VarkelSessionTime.h"
#include "sdk/duration/VarkelTotalTimePlay.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

#include <locale>

namespace jambry::sdktest {
namespace {

// Drives the trackers directly, without a client, on two clocks that move apart: clock is the
// SDK's seconds, which stand still in a pause, and wallTicks is real time, which goes on. Ad
// seconds can be told from play only by that difference.
class TrackerTest : public ::testing::Test {
protected:
    TrackerTest() {
        engine::Log::SetConsole(false);
        // A folder of its own for each test, so seconds saved by one are not loaded by the next.
        engine::PlayerPrefs::Open(data.path());
        ResetSdk();
        VarkelDuration::SetClock([this] { return clock; });
        engine::Clock::SetSource([this] { return wallTicks; });
    }
    ~TrackerTest() override {
        // The source reads a member of this fixture, so it must be removed before the fixture is
        // gone.
        engine::Clock::ResetSource();
        ResetSdk();
    }
    void WallSeconds(int s) { wallTicks += s * engine::DateTime::TicksPerSecond; }

    testsupport::TempDir data;
    int clock = 0;
    std::int64_t wallTicks = engine::DateTime::FromYmd(2026, 12, 27, 10, 0, 0).ticks;
};

// Traced: 100 stored seconds and 30 of play (40 to 70) make the 130 saved at the pause. The ad
// adds 25 by the wall clock, and play from 70 to 100 adds 30, which gives 185.
TEST_F(TrackerTest, TotalPlayCountsAnAdBehindAPauseOnce) {
    engine::PlayerPrefs::SetString("VarkelTotalTimePlay", R"({"time_play_no_pause":100.0})");
    clock = 40;
    auto& total = VarkelTotalTimePlay::GetInstance();
    total.OnLoadGame();
    clock = 70;
    total.AnnounceAdPause();
    total.OnAppPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("VarkelTotalTimePlay"), R"({"time_play_no_pause":130.0})");
    WallSeconds(25);  // the ad; the SDK clock stands still
    total.OnAppPause(false);
    total.EndAdPause();
    total.EndAdPause();  // a second end changes nothing
    clock = 100;
    EXPECT_EQ(VarkelTotalTimePlay::GetTotalTimePlay(), 185);
    EXPECT_EQ(total.duration.at("time_play_no_pause"), 185.0f);
    EXPECT_EQ(VarkelTotalTimePlay::GetTotalTimePlay(), 185);  // the read began a new run
}

TEST_F(TrackerTest, StoredSecondsLoadAndUnreadableOnesStartAgain) {
    engine::PlayerPrefs::SetString("VarkelTotalTimePlay", R"({"time_play_no_pause":59.0})");
    clock = 7;
    VarkelTotalTimePlay::GetInstance().OnLoadGame();
    EXPECT_EQ(VarkelTotalTimePlay::GetTotalTimePlay(), 59);

    // A new instance is needed for the next load to start from the stored text and not from the 59
    // seconds in memory.
    VarkelTotalTimePlay::ResetInstance();
    engine::PlayerPrefs::SetString("VarkelTotalTimePlay", R"({"time_play_no_pause":"lots"})");
    // The capture has to exist before the load, which is where the message is logged. After the
    // unreadable value the count starts from zero at 7, so 10 gives 3.
    engine::Log::Capture capture;
    VarkelTotalTimePlay::GetInstance().OnLoadGame();
    EXPECT_TRUE(capture.Contains("VarkelDuration From Cache: "));
    clock = 10;
    EXPECT_EQ(VarkelTotalTimePlay::GetTotalTimePlay(), 3);
}

// Key a runs from 0 and b from 5, so the pause at 12 saves 12 and 7. After the resume both go on
// from there, and at 15 they read 15 and 10.
TEST_F(TrackerTest, KeysRunStopAndSaveAcrossPauses) {
    auto& watcher = DurationWatcher::GetInstance();
    DurationWatcher::StartWatch("a");
    clock = 5;
    DurationWatcher::StartWatch("b");
    clock = 12;
    watcher.OnAppPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DurationWatcher"), R"({"a":12.0,"b":7.0})");
    clock = 12;  // the clock is held while paused
    EXPECT_EQ(watcher.GetDuration("a"), 12);
    watcher.OnAppPause(false);
    clock = 15;
    EXPECT_EQ(DurationWatcher::StopWatch("a"), 15);
    EXPECT_EQ(DurationWatcher::StopWatch("a"), 0);  // gone
    EXPECT_EQ(watcher.GetDuration("b"), 10);
    DurationWatcher::StartWatch("b");  // starting again resets
    EXPECT_EQ(watcher.GetDuration("b"), 0);

    // Both levels start at 15. The second start removes the first key, and the end at 20 gives 5.
    VarkelLevelDuration::StartLevel("1-1");
    VarkelLevelDuration::StartLevel("1-2");  // one key at a time
    EXPECT_FALSE(VarkelLevelDuration::GetInstance().Exist("1-1"));
    clock = 20;
    EXPECT_EQ(VarkelLevelDuration::EndLevel("1-2"), 5);
}

TEST_F(TrackerTest, SavedSecondsUseADecimalPointWhateverTheLocale) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale object takes ownership of the new facet, so there is no delete. Under it a stream
    // would write 1.234.567 and 2,5, neither of them the JSON number meant.
    const auto previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    auto& watcher = DurationWatcher::GetInstance();
    watcher.Set("whole", 1234567);
    watcher.keys = {"whole", "half"};
    watcher.duration["half"] = 2.5f;
    watcher.SaveData();
    // Put back before the check, with no assertion in between that could return early and leave
    // the comma set.
    std::locale::global(previous);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DurationWatcher"), R"({"whole":1234567.0,"half":2.5})");
}

// The first read gives 30 and ends the session, so the second gives 0. The 40 ad seconds arrive
// only at the resume and outlive the Restart, so they are added to the 5 seconds of the next
// session.
TEST_F(TrackerTest, SessionReportsTakeTheAdSecondsAndEndTheSession) {
    VarkelSessionTime::GetInstance().OnLoadGame();
    clock = 30;
    auto& session = VarkelSessionTime::GetInstance();
    session.AnnounceAdPause();
    session.OnAppPause(true);
    EXPECT_EQ(VarkelSessionTime::GetSessionDuration(), 30);
    EXPECT_EQ(VarkelSessionTime::GetSessionDuration(), 0);
    WallSeconds(40);
    session.OnAppPause(false);
    VarkelSessionTime::Restart();
    clock = 35;
    EXPECT_EQ(VarkelSessionTime::GetSessionDuration(), 45);  // 5 s of session and the 40 s ad

    // An ad announced that never paused the app: the next pause counts in full.
    VarkelSessionTime::Restart();
    session.AnnounceAdPause();
    session.OnAppPause(true);
    WallSeconds(8);
    session.OnAppPause(false);
    VarkelSessionTime::Restart();
    EXPECT_EQ(VarkelSessionTime::GetSessionDuration(), 8);

    // Asking uses up the answer: the first call returns true and marks it, and later calls return
    // false.
    EXPECT_TRUE(VarkelSessionTime::IsFirstSessionTime());
    EXPECT_FALSE(VarkelSessionTime::IsFirstSessionTime());
}

}  // namespace
}  // namespace jambry::sdktest
