// Readers of saves and configuration texts never crash on damaged input.
#include "tests/core/DataFixture.h"

#include "core/AchivementDataDefaults.h"
#include "core/PlayerClassifyData.h"
#include "engine/Assets.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

using namespace jambry;

namespace {

class Fuzz : public coretest::DataTest {};

std::vector<std::string> Damaged(const std::string& good, std::mt19937& rng, int count) {
    std::vector<std::string> out;
    for (size_t cut = 0; cut < good.size(); cut += std::max<size_t>(1, good.size() / 40)) out.push_back(good.substr(0, cut));
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < count; ++i) {
        std::string s = good;
        int flips = 1 + i % 8;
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
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
        auto status = dc->ReadSaveFile();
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

TEST_F(Fuzz, DamagedConfigurationTextsKeepDefaultsOrValuesNeverCrash) {
    LoadFresh();
    std::mt19937 rng(99);
    struct Reader {
        const char* key;
        const char* asset;
        std::function<void()> read;
    };
    std::vector<Reader> readers{
        {"item_config", "item_config", [&] { dc->LoadItemsData(); (void)dc->GetRandomItemId(); (void)dc->GetItemUnlockMessage(110000); }},
        {"player_classify_data", "player_classify_data", [&] { classify->LoadData(); (void)classify->GetAdsSettings(); (void)classify->GetPlayerClassifyLevel(); }},
        {"event_config", "event_config", [&] { dc->LoadEventConfigData(); }},
        {"extrajob_data", "extrajob_data", [&] { dc->LoadExtraJobData(); (void)dc->ExtraJobData.GetExtraJobId(1); }},
        {"version_data", "version_data", [&] { dc->LoadVersiondata(); (void)dc->CheckVersion(); }},
        {"deviceid_data", "deviceid_data", [&] { dc->LoadDeviceIdData(); (void)dc->IsTestUser(); }},
        {"free_boost_level_data", "free_boost_level_data", [&] { dc->LoadFreeBoostLevelData(); }},
        {"achivement_datas", "achivement", [&] { achievements->LoadDefaultAchievement(); (void)achievements->GetDefaultAchievement(); }},
        {"level_2_5", "LevelsData/level_2_5", [&] {
             if (auto level = levels->LoadLevel(2, 5)) {
                 (void)level->GetCurrentWave();
                 (void)level->GetCustomerWaitTime();
                 (void)level->Objective();
             }
         }},
    };
    for (const auto& r : readers) {
        auto good = engine::Assets::Text(r.asset);
        ASSERT_TRUE(good) << r.asset;
        for (const auto& text : Damaged(*good, rng, 40)) {
            remote.clear();
            remote[r.key] = text;
            r.read();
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
        dc->restaurantDatas = {r};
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
