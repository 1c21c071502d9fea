// The event-restaurant record: built-in and remote restaurants, the week reset, the save file.
#include "core/EventDataController.h"
#include "core/FirebaseServiceController.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Preferences.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using jambry::EventDataController;

// Remote configuration whose keys are those of the fixture's remote map.
class KeysOnlyRemote : public platform::IRemoteConfig {
public:
    // Keeps a reference, not a copy, so keys that a test adds to the map later are seen by the
    // next read. The map has to outlive this object.
    explicit KeysOnlyRemote(const std::map<std::string, std::string>& values) : values_(values) {}
    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)>) override {}
    void SetDefaults(std::map<std::string, std::string>) override {}
    void Fetch(double, std::function<void(bool)>) override {}
    void Activate(std::function<void(bool)>) override {}
    // An absent key reads as an empty string, so a caller can't tell it from a key whose value is
    // empty.
    std::string GetValue(std::string_view key) const override {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? std::string() : it->second;
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [k, v] : values_) keys.push_back(k);
        return keys;
    }

private:
    const std::map<std::string, std::string>& values_;
};

class EventDataTest : public coretest::DataTest {
protected:
    EventDataTest() {
        LoadFresh();
        platform::Services::SetRemoteConfig(std::make_unique<KeysOnlyRemote>(remote));
    }
    // The installed configuration refers to the fixture's map, so it is taken out here, before the
    // base class part of the fixture is destroyed.
    ~EventDataTest() override { platform::Services::SetRemoteConfig(nullptr); }

    // An event controller that has started (week checks done).
    EventDataController* StartController() {
        // Runs one frame for the controller's start but doesn't call LoadData. Tests make that
        // call themselves, which lets them look at the state between start and load.
        auto* c = services->AddComponent<EventDataController>();
        Frames(1);
        return c;
    }
    // Marks the remote-configuration reader as done with its start-up.
    void RemoteRead() {
        auto* reader = services->AddComponent<jambry::FirebaseServiceController>();
        // The reader is disabled and its flag set by hand, so the test alone decides at which
        // point the remote values count as ready.
        reader->SetEnabled(false);
        jambry::FirebaseServiceController::instance = reader;
        reader->hasCompleteInitFirebase = true;
    }
    std::filesystem::path EventPath() const { return data.path() / "event_data.dat"; }
    double Now() const { return jambry::DataController::NowUtc(); }
    static std::string Restaurant52(const std::string& name) {
        // The name is pasted into the JSON as it stands, so it must hold no quote or backslash.
        // The id is 52 whatever key the text is stored under.
        return R"({"id":52,"restaurantName":")" + name +
               R"(","sceneName":"Restaurant1","keyRequired":0,"levelProgressLock":[5,10],"ingredients":[],"machines":[]})";
    }
};

TEST_F(EventDataTest, LoadsBothBuiltInRestaurantsAndWritesAFreshRecord) {
    auto* c = StartController();
    c->LoadData();
    ASSERT_EQ(c->eventRestaurantDatas.size(), 2u);
    EXPECT_EQ(c->eventRestaurantDatas[0].id, 51);
    EXPECT_EQ(c->eventRestaurantDatas[1].id, 52);
    EXPECT_EQ(c->GetTotalLevelsPerRestaurant(51), 10);
    EXPECT_EQ(c->GetTotalLevelsPerRestaurant(7), 0);  // no default for an unknown restaurant
    EXPECT_TRUE(c->GetGamePlayScene(52).has_value());
    EXPECT_TRUE(engine::Files::Exists(EventPath()));
    // Every built-in event level has a record in the fresh save, and the built-in levels load.
    EXPECT_EQ(c->GetLevelState(51, 10), 0);
    EXPECT_TRUE(jambry::LevelDataController::GetEventLevelData(52, 10).has_value());
    EXPECT_EQ(jambry::LevelDataController::LoadAllEventsLevels().size(), 25u);  // 10 of 51, 15 of 52
}

TEST_F(EventDataTest, RemoteRestaurantReplacesOnlyAfterTheReaderFinishedAndBadKeysAreSkipped) {
    remote["res_config_52"] = Restaurant52("Remote Week");
    // The body is a valid restaurant, so only the key can be the reason to refuse it: what follows
    // the first prefix is 5x2, and the well-formed 51 further on must not be picked up instead.
    remote["res_config_5x2_res_config_51"] = Restaurant52("Wrong Key");
    remote["old_res_config_51"] = "{ not json";
    // Key and JSON are both well formed here; the level count of 2000000000 is what gets it
    // refused. The built-in restaurant 51 then keeps its place, which the name check below shows.
    remote["res_config_51_huge"] =
        R"({"id":51,"restaurantName":"Huge","levelProgressLock":[5,2000000000],"ingredients":[],"machines":[]})";
    auto* c = StartController();

    c->LoadData();  // the reader has not finished: built-in records only
    EXPECT_NE(c->GetRestaurantById(52)->restaurantName, "Remote Week");

    RemoteRead();
    // The capture starts after the first load, so the three errors counted below belong to the
    // second load alone: one for each refused key and none for the good one.
    engine::Log::Capture log;
    c->LoadData();
    EXPECT_EQ(c->GetRestaurantById(52)->restaurantName, "Remote Week");
    EXPECT_EQ(c->GetRestaurantById(51)->restaurantName, "BBQ Party");
    EXPECT_TRUE(log.Contains("res_config_5x2_res_config_51"));
    EXPECT_TRUE(log.Contains("old_res_config_51"));
    EXPECT_TRUE(log.Contains("res_config_51_huge"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(EventDataTest, WeekCheckMovesTheStampByWholeWeeks) {
    // Each row gives the stamp's age before and after the check. A stamp 15 days old moves forward
    // by two whole weeks, 15 - 14 = 1 day ago, so the weekday and hour on which the week turns
    // stay the same.
    struct Case {
        const char* what;
        double storedAgo;  // seconds before now; negative: in the future
        double expectedAgo;
        bool reset;
    } cases[] = {
        {"3 days ago", 3 * 86400, 3 * 86400, false},
        {"8 days ago", 8 * 86400, 1 * 86400, true},
        {"15 days ago", 15 * 86400, 1 * 86400, true},
        // A clock set back: the week start ahead of now is read as now, nothing resets.
        {"1 day ahead", -86400, -86400, false},
        {"9 days ahead", -9 * 86400, -9 * 86400, false},
    };
    {
        // The first check stores the week start.
        EventDataController c;
        EXPECT_FALSE(c.CheckWeek(EventDataController::EVENT_TIME_STAMP));
        // The stamp is kept as a float, which at this size holds only multiples of 64 seconds, so
        // it is compared as a float and not with the exact time.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(EventDataController::EVENT_TIME_STAMP),
                        static_cast<float>(Now()));
    }
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        float stored = static_cast<float>(Now() - k.storedAgo);
        engine::PlayerPrefs::SetFloat(EventDataController::EVENT_TIME_STAMP, stored);
        engine::PlayerPrefs::SetInt("event_res_reward_progress_51", 3);
        // A new controller for each row, so that nothing remembered from the previous row's check
        // can affect this one.
        EventDataController c;
        EXPECT_EQ(c.CheckWeek(EventDataController::EVENT_TIME_STAMP), k.reset);
        // Worked out from the stored float rather than from the clock, so the rounding of the
        // stamp is in both sides. For 8 days ago the shift is 7 * 86400 = 604800 seconds; for the
        // rows without a reset it is 0.
        float expected = stored + static_cast<float>(k.storedAgo - k.expectedAgo);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(EventDataController::EVENT_TIME_STAMP), expected);
    }
}

TEST_F(EventDataTest, QuickRestartsAndAClockSetBackKeepTheProgressANewWeekResets) {
    // A first start at a time whose nearest float lies 31 s later: the float stamp rounds up.
    AdvanceClock(std::fmod(33.0 - std::fmod(Now(), 64.0) + 64.0, 64.0));
    // Checks the set-up itself: 33 is nearer to 64 than to 0, so a plain conversion to float lands
    // 31 seconds ahead of the clock.
    ASSERT_GT(static_cast<double>(static_cast<float>(Now())), Now() + 30);
    const double firstStart = Now();
    // Imitates closing and reopening the game. The old controller is destroyed, a frame passes for
    // that to take effect, and the instance is cleared before the next one starts.
    auto restart = [&](double secondsAfterFirst) {
        if (auto* old = EventDataController::Instance.get()) {
            engine::Destroy(old);
            Frames(1);
            EventDataController::Instance = nullptr;
        }
        // The clock is put back to the first start each time, so the offsets count from there and
        // don't add up from one restart to the next.
        nowTicks = engine::Clock::FromGameSeconds(firstStart).ticks;
        AdvanceClock(secondsAfterFirst);
        auto* c = StartController();
        c->LoadData();
        return c;
    };
    {
        auto* c = restart(0);
        c->SetLevelState(51, 1, 2);
        EventDataController::SetRestaurantRewarded(51, 2);
        // The stored stamp must not lie after the start it records, although the nearest float
        // does. Otherwise a restart within the next 31 seconds would find a week start in the
        // future.
        ASSERT_LE(static_cast<double>(engine::PlayerPrefs::GetFloat(EventDataController::EVENT_TIME_STAMP)), firstStart);
    }
    // The offsets lie on both sides of the 31 second rounding gap: at 0, 1 and 11 the nearest
    // float of the first start is still ahead of the clock, at 60 it has been passed.
    for (double after : {0.0, 1.0, 11.0, 31.0, 60.0}) {
        SCOPED_TRACE(after);
        engine::Log::Capture log;
        auto* c = restart(after);
        EXPECT_EQ(c->GetLevelState(51, 1), 2);
        EXPECT_TRUE(EventDataController::HasRestaurantRewarded(51, 2));
        EXPECT_FALSE(log.Contains("Event week over"));
    }
    // A clock stepped back, by 80 s or by a day, puts the stamp ahead of now: read as now, and the
    // week's progress stays.
    EXPECT_EQ(restart(-80)->GetLevelState(51, 1), 2);
    auto* c = restart(-86400);
    EXPECT_EQ(c->GetLevelState(51, 1), 2);
    EXPECT_TRUE(EventDataController::HasRestaurantRewarded(51, 2));
    // Only a new week resets.
    c = restart(8 * 86400);
    EXPECT_EQ(c->GetLevelState(51, 1), 0);
    EXPECT_FALSE(EventDataController::HasRestaurantRewarded(51, 2));
}

TEST_F(EventDataTest, AQuitBeforeTheStartUpReadTheFileWritesNothing) {
    auto* c = StartController();
    c->LoadData();
    c->SetLevelState(52, 3, 1);
    ASSERT_TRUE(c->SaveData());
    const auto before = engine::Files::ReadAll(EventPath());
    engine::Destroy(c);
    Frames(1);
    EventDataController::Instance = nullptr;
    auto* fresh = StartController();  // running, but the start-up has not read the file yet
    // At this point the controller holds no progress from disk. If quitting saved it, the file
    // with level 3 of restaurant 52 would be overwritten by an empty record.
    fresh->OnApplicationQuit();
    EXPECT_EQ(engine::Files::ReadAll(EventPath()), before);
    fresh->LoadData();
    EXPECT_EQ(fresh->GetLevelState(52, 3), 1);
}

TEST_F(EventDataTest, WeekResetAtStartWaitsForTheRestaurantsAndWipesTheProgress) {
    // Last week's progress on disk.
    {
        auto* first = StartController();
        first->LoadData();
        first->SetLevelState(51, 1, 2);
        EventDataController::SetRestaurantRewarded(51, 2);
        engine::Destroy(first);
        Frames(1);
        EventDataController::Instance = nullptr;
    }
    // Set while no controller exists, because the week checks run at the start of the next one.
    // Eight days is past the week, so that start finds a reset due before LoadData has brought the
    // restaurants.
    engine::PlayerPrefs::SetFloat(EventDataController::EVENT_TIME_STAMP_2, static_cast<float>(Now() - 8 * 86400));
    auto* c = StartController();
    EXPECT_EQ(c->gameData.levelStates.size(), 0u);  // nothing built before the restaurants are there
    c->LoadData();
    EXPECT_EQ(c->GetLevelState(51, 1), 0);
    EXPECT_EQ(c->GetLevelState(52, 10), 0);
    EXPECT_FALSE(EventDataController::HasRestaurantRewarded(51, 2));
    // After the wipe the mark answers to -1 and no longer to 2, the value set last week.
    EXPECT_TRUE(EventDataController::HasRestaurantRewarded(51, -1));
    auto saved = jambry::DataController::DecodeSave(*engine::Files::ReadAll(EventPath()));
    ASSERT_TRUE(saved);
    // Read back from disk, to show that the wiped record was written and not just held in memory:
    // 10 levels of restaurant 51 and 15 of restaurant 52.
    EXPECT_EQ(saved->levelStates.size(), 25u);
}

TEST_F(EventDataTest, ProgressSurvivesARestartAndAnUnreadableFileIsKeptAside) {
    auto* c = StartController();
    c->LoadData();
    c->SetLevelState(52, 3, 1);
    c->SetMachineLevel(110, 2);
    // Loads again with no explicit SaveData in between; the level and machine changes above must
    // still be there.
    c->LoadData();
    EXPECT_EQ(c->GetLevelState(52, 3), 1);
    EXPECT_EQ(c->GetMachineLevel(110), 2);
    // An ingredient id with no record reads as level 1, not 0.
    EXPECT_EQ(c->GetIngredientLevel(424242), 1);

    ASSERT_TRUE(engine::Files::WriteAtomic(EventPath(), "garbage"));
    engine::Log::Capture log;
    // The damaged bytes are moved to a .bad file, one error is logged, and play goes on with an
    // empty record that is at once saved in readable form.
    c->LoadData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(*engine::Files::ReadAll(data.path() / "event_data.dat.bad"), "garbage");
    EXPECT_EQ(c->GetLevelState(52, 3), 0);
    EXPECT_TRUE(jambry::DataController::DecodeSave(*engine::Files::ReadAll(EventPath())).has_value());
}

TEST_F(EventDataTest, RewardMarkAndKeysOfTheEventRecord) {
    auto* c = StartController();
    c->LoadData();
    EXPECT_FALSE(EventDataController::HasRestaurantRewarded(51, 2));
    EventDataController::SetRestaurantRewarded(51, 2);
    EXPECT_TRUE(EventDataController::HasRestaurantRewarded(51, 2));
    EXPECT_FALSE(EventDataController::HasRestaurantRewarded(52, 2));

    EXPECT_EQ(c->GetTotalKeyGranted(), 0);
    // The focus is the first level whose key is still to be won: level 1 at the beginning, and
    // level 3 once levels 1 and 2 have each given theirs.
    EXPECT_EQ(c->GetFocusKeyLevel(51), 1);
    c->SetLevelState(51, 1, 1);
    c->SetLevelState(51, 2, 1);
    EXPECT_EQ(c->GetRestaurantKeyGranted(51), 2);
    EXPECT_EQ(c->GetFocusKeyLevel(51), 3);
    EXPECT_EQ(c->GetHighestLevel(51), 2);
    EXPECT_EQ(c->GetTotalKeyGranted(), 2);
    // The main record is untouched by event progress.
    EXPECT_EQ(dc->GetLevelState(51, 1), 0);
}

TEST(EventRemoteKey, RestaurantPartOfTheKey) {
    // The id is the number straight after the prefix. A suffix set off by an underscore is
    // allowed, but a letter in front of the digits or no number at all gives no id.
    EXPECT_EQ(EventDataController::RemoteKeyRestaurantId("res_config_52"), 52);
    EXPECT_EQ(EventDataController::RemoteKeyRestaurantId("res_config_51_v2"), 51);
    EXPECT_EQ(EventDataController::RemoteKeyRestaurantId("res_config_x51"), std::nullopt);
    EXPECT_EQ(EventDataController::RemoteKeyRestaurantId("res_config"), std::nullopt);
}

}  // namespace
