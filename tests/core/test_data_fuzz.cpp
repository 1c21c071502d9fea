// Readers of saves and configuration texts never crash on damaged input.
#include "tests/core/DataFixture.h"

#include "core/AchivementDataDefaults.h"
#include "core/PlayerClassifyData.h"
#include "engine/Assets.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <functional>
#include <random>

using namespace jambry;

namespace {

// Feeds cut and altered texts to the readers of saves, configurations, levels and restaurants.
// Damaged derives the bad inputs from one good text, and each test puts them where its reader
// looks: in the save file, in the remote values or straight into the JSON parser. Whatever still
// loads is then passed through the accessors, since a record that parses can hold ids and numbers
// no proper text would have. The generators have fixed seeds, so a failure can be repeated with
// the same standard library.
class Fuzz : public coretest::DataTest {};

// Returns about 40 evenly spaced prefixes of the text, then count copies with random bytes written
// over them. The first prefix is empty and the whole text is never among the prefixes. An
// overwritten byte may draw its old value, so a copy can come out unchanged.
std::vector<std::string> Damaged(const std::string& good, std::mt19937& rng, int count) {
    std::vector<std::string> out;
    // The step is at least 1, because for a text under 40 bytes the division gives 0 and the loop
    // would not advance. A text of 4000 bytes is cut at 0, 100, 200 and so on up to 3900.
    for (size_t cut = 0; cut < good.size(); cut += std::max<size_t>(1, good.size() / 40)) out.push_back(good.substr(0, cut));
    // Drawn as int and cast later, as the standard does not allow char types for this
    // distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < count; ++i) {
        std::string s = good;
        // Runs from 1 to 8 and starts over: copy 0 gets one overwritten byte, copy 7 eight, copy 8
        // one again.
        int flips = 1 + i % 8;
        // The check for an empty text also protects the distribution below, where size() - 1 would
        // wrap round to a huge index.
        for (int f = 0; f < flips && !s.empty(); ++f) {
            size_t at = std::uniform_int_distribution<size_t>(0, s.size() - 1)(rng);
            s[at] = static_cast<char>(byte(rng));
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace

TEST_F(Fuzz, TruncatedAndMutatedSavesAreReadOrReportedNeverCrash) {
    LoadFresh();
    dc->gameData.gold = 5;
    std::string good = DataController::EncodeSave(dc->gameData);
    std::mt19937 rng(1234);
    int loaded = 0, unreadable = 0;
    for (const auto& bytes : Damaged(good, rng, 200)) {
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before the read. Binary mode keeps line-end bytes from being translated.
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
        auto status = dc->ReadSaveFile();
        // A file that exists, even with no bytes in it, must be told apart from one that is
        // absent.
        ASSERT_NE(status, SaveFileStatus::Missing);
        (status == SaveFileStatus::Loaded ? loaded : unreadable)++;
        if (status == SaveFileStatus::Loaded) {
            // Whatever survived, the accessors stay within their arrays.
            dc->currentChapter = 2;
            (void)dc->GetMachineCount(201);
            (void)dc->GetNextLevel(2);
            (void)dc->Level();
            (void)dc->GetMaxPassedLevelToInt();
        }
    }
    EXPECT_GT(unreadable, 0);
}

// A configuration reader under test: what it loaded (as JSON text) after reading its key, and how
// a text of its key parses on its own (nullopt when it doesn't).
struct ConfigReader {
    // The name of the remote value, which need not match the asset's name: achivement_datas is
    // backed by the asset achivement.
    const char* key;
    const char* asset;
    // Loads through the game's own loader, calls accessors on the result where there are some, and
    // returns the record as JSON so that two loads can be compared as plain strings.
    std::function<std::string()> read;
    std::function<std::optional<std::string>(const std::string&)> parse;
};

// Parses a text into a fresh T and writes it out again. The round trip evens out spacing and
// absent fields, so the result can be compared with what a reader returns.
template <class T>
std::function<std::optional<std::string>(const std::string&)> ParseAs() {
    return [](const std::string& text) -> std::optional<std::string> {
        T record{};
        if (!engine::FromJsonText(text, record)) return std::nullopt;
        return engine::ToJsonText(record);
    };
}

TEST_F(Fuzz, DamagedConfigurationTextsKeepDefaultsOrValuesNeverCrash) {
    LoadFresh();
    std::mt19937 rng(99);
    const std::vector<ConfigReader> readers{
        {"item_config", "item_config",
         [&] {
             dc->LoadItemsData();
             (void)dc->GetRandomItemId();
             (void)dc->GetItemUnlockMessage(110000);
             return engine::ToJsonText(dc->itemsData);
         },
         ParseAs<ItemsData>()},
        {"player_classify_data", "player_classify_data",
         [&] {
             classify->LoadData();
             (void)classify->GetAdsSettings();
             (void)classify->GetPlayerClassifyLevel();
             return engine::ToJsonText(classify->playerClassifyData);
         },
         ParseAs<PlayerClassifyData>()},
        {"event_config", "event_config", [&] { dc->LoadEventConfigData(); return engine::ToJsonText(dc->eventConfigData); },
         ParseAs<EventConfigs>()},
        {"extrajob_data", "extrajob_data",
         [&] {
             dc->LoadExtraJobData();
             (void)dc->ExtraJobData.GetExtraJobId(1);
             return engine::ToJsonText(dc->ExtraJobData);
         },
         ParseAs<ExtraJobData>()},
        {"version_data", "version_data",
         [&] {
             dc->LoadVersiondata();
             (void)dc->CheckVersion();
             return engine::ToJsonText(dc->version);
         },
         ParseAs<VersionApp>()},
        {"deviceid_data", "deviceid_data",
         [&] {
             dc->LoadDeviceIdData();
             (void)dc->IsTestUser();
             return engine::ToJsonText(dc->deviceIdData);
         },
         ParseAs<DeviceIdData>()},
        {"free_boost_level_data", "free_boost_level_data",
         [&] { dc->LoadFreeBoostLevelData(); return engine::ToJsonText(dc->freeBoostLevelData); },
         ParseAs<FreeBoostLevelData>()},
        {"achivement_datas", "achivement",
         [&] {
             achievements->LoadDefaultAchievement();
             (void)achievements->GetDefaultAchievement();
             return engine::ToJsonText(achievements->achivementDataDefaults);
         },
         ParseAs<AchivementDataDefaults>()},
    };
    int values = 0, defaults = 0;
    for (const auto& r : readers) {
        SCOPED_TRACE(r.key);
        auto good = engine::Assets::Text(r.asset);
        ASSERT_TRUE(good) << r.asset;
        remote.clear();
        // Taken with no remote value set, this is the reference that refused texts are measured
        // against further down.
        const std::string builtIn = r.read();
        ASSERT_EQ(builtIn, r.parse(*good)) << "without a remote value the built-in text serves";
        for (const auto& text : Damaged(*good, rng, 40)) {
            remote.clear();
            remote[r.key] = text;
            // A new capture for each text, so that an error logged for an earlier one cannot
            // satisfy the check below.
            engine::Log::Capture log;
            const std::string loaded = r.read();
            const auto parsed = r.parse(text);
            // Parsing alone is not enough to count as served: a loader may refuse a text that
            // parses, and must then show the built-in record.
            if (parsed && loaded == *parsed) {
                ++values;  // a damaged text that still reads (and passes the checks) is served
            } else {
                ++defaults;
                EXPECT_EQ(loaded, builtIn) << "a text that doesn't serve falls back to the built-in one: " << text;
                // An empty text is no remote value at all; any other is reported.
                if (!text.empty()) {
                    EXPECT_TRUE(log.Contains(std::string("\"") + r.key + "\"")) << "the error names the key";
                }
            }
        }
    }
    // Both outcomes have to occur, otherwise the damage was too mild or too heavy to exercise one
    // of the two paths.
    EXPECT_GT(values, 0);
    EXPECT_GT(defaults, 0);
}

TEST_F(Fuzz, DamagedLevelTextsNeverCrash) {
    LoadFresh();
    std::mt19937 rng(5);
    auto good = engine::Assets::Text("LevelsData/level_2_5");
    ASSERT_TRUE(good);
    for (const auto& text : Damaged(*good, rng, 40)) {
        remote.clear();
        remote["level_2_5"] = text;
        // A refused text may give no level at all. Nothing is asserted about the values; coming
        // through the calls is the test.
        if (auto level = levels->LoadLevel(2, 5)) {
            (void)level->GetCurrentWave();
            (void)level->GetCustomerWaitTime();
            (void)level->Objective();
        }
    }
}

TEST_F(Fuzz, DamagedRestaurantTextsNeverCrash) {
    auto good = engine::Assets::Text("RestaurantsData/res_config_2");
    ASSERT_TRUE(good);
    std::mt19937 rng(7);
    for (const auto& text : Damaged(*good, rng, 100)) {
        RestaurantData r;
        if (!engine::FromJsonText(text, r)) continue;
        // The controller gets a copy, so the loops below walk the local record whatever the calls
        // do to the controller's list.
        dc->restaurantDatas = {r};
        // The id itself may be damaged, so the current restaurant follows it; with a fixed number
        // the look-ups could miss the record under test.
        dc->currentChapter = r.id;
        for (const auto& m : r.machines) {
            (void)dc->GetMachineCount(m.id);
            (void)dc->GetMachineWorkTime(m.id, false);
            (void)dc->GetMachineUpgradeCost(m.id);
            (void)dc->GetMachineUpgradeExp(m.id);
        }
        for (const auto& i : r.ingredients) {
            (void)dc->GetIngredientValue(i.id);
            (void)dc->GetIngredientUpgradeCost(i.id);
            (void)dc->GetIngredientRewardExp(i.id);
        }
        (void)dc->GetRecommendUpgradeId();
    }
}
