// Migration of a save written by an older configuration, the level clean-up and customer records.
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace jambry;

namespace {

// Checks how a stored record is brought in line with the current configuration. Most tests build a
// GameData by hand and pass it to UpdateGameData with the items, restaurants and level
// definitions; others go through a save file, InitCustomerData or ResetAllData to see the same
// care taken on the way in. The rules for duplicates differ by list: the last saved item state
// wins, while the first level state and the first customer record do.
class Migration : public coretest::DataTest {
protected:
    void SetUp() override { LoadFresh(); }
};

// Folds chapter and id into one number, so (20, 1) becomes 2001. This is unique as long as level
// ids stay below 100.
std::vector<int> LevelIds(const std::vector<LevelState>& s) {
    std::vector<int> out;
    for (const auto& l : s) out.push_back(l.chapterId * 100 + l.id);
    return out;
}

}  // namespace

TEST_F(Migration, OlderSaveGainsNewEntriesAtDefaultsAndKeepsItsValues) {
    GameData old;
    old.gold = 999;
    old.gameResultRecords = {5, 0};
    // Holds an id twice and one that is not configured, to show which of the copies survives and
    // that strangers go.
    old.itemStates = {ItemState(110000, 4), ItemState(999999, 2), ItemState(110000, 7)};
    old.machineStates = {MachineState(101, 3)};
    old.ingredientStates = {IngredientState(5, 2), IngredientState(1100, 3)};
    old.levelStates = {LevelState(1, 1), LevelState(1, 2)};
    old.levelStates[0].level = 3;
    old.levelStates[1].level = 1;
    // Achievements are matched by id, not by place: the value saved at index 0 has to turn up at
    // index 15, the place of number 16.
    old.achivementDatas.ListAchivementData = {AchivementData("Achivement_16"), AchivementData("Achivement_99")};
    old.achivementDatas.ListAchivementData[0].CurrentValue = 500;

    old.UpdateGameData(dc->itemsData, dc->restaurantDatas, LevelDataController::LoadAllLevels());

    ASSERT_EQ(old.itemStates.size(), dc->itemsData.items.size());
    // The rebuilt list follows the order of the configuration, not that of the save.
    for (size_t i = 0; i < old.itemStates.size(); ++i) EXPECT_EQ(old.itemStates[i].id, dc->itemsData.items[i].id);
    EXPECT_EQ(old.GetItemQuantity(110000), 7) << "the last saved state of an id wins";
    EXPECT_EQ(old.GetItemQuantity(999999), 0) << "items no longer configured are dropped";

    size_t machines = 0, ingredients = 0;
    for (const auto& r : dc->restaurantDatas) {
        machines += r.machines.size();
        ingredients += r.ingredients.size();
    }
    const size_t definedLevels = LevelDataController::LoadAllLevels().size();
    EXPECT_EQ(old.machineStates.size(), machines);
    EXPECT_EQ(old.GetMachineState(110), 3) << "the toaster's old id";
    // Stations and ingredients missing from the save start at level 1, whereas levels missing from
    // it start at state 0.
    EXPECT_EQ(old.GetMachineState(204), 1);
    EXPECT_EQ(old.ingredientStates.size(), ingredients);
    EXPECT_EQ(old.GetIngredientState(5), 2);
    EXPECT_EQ(old.GetIngredientState(1100), 3);
    EXPECT_EQ(old.GetIngredientState(2300), 1);

    EXPECT_EQ(old.levelStates.size(), definedLevels);
    EXPECT_EQ(old.GetLevelState(1, 1), 3);
    EXPECT_EQ(old.GetLevelState(1, 2), 1);
    EXPECT_EQ(old.GetLevelState(2, 30), 0);

    ASSERT_EQ(old.achivementDatas.ListAchivementData.size(), 26u);
    EXPECT_EQ(old.achivementDatas.ListAchivementData[0].id, "Achivement_1");
    EXPECT_EQ(old.achivementDatas.ListAchivementData[15].CurrentValue, 500);

    EXPECT_EQ(old.gold, 999);
    EXPECT_EQ(old.gameResultRecords, (std::vector<int>{5, 0})) << "the tier window is not migrated";
}

TEST_F(Migration, SaveWithAsManyEntriesKeepsItsArraysButStillCleansLevels) {
    GameData g = dc->gameData;
    // One entry more than before, so the list is not shorter than the configuration and is left
    // alone, unknown id included.
    g.machineStates.push_back(MachineState(4242, 2));
    g.itemStates.push_back(ItemState(555, 1));
    auto machines = g.machineStates;
    auto items = g.itemStates;
    // Put inside the list, while another record of chapter 0 goes at the very end, so the clean-up
    // must find them in both places.
    g.levelStates.insert(g.levelStates.begin() + 1, LevelState(0, 3));
    g.levelStates.push_back(LevelState(1, 1));  // a later duplicate of (1, 1)
    g.levelStates.back().level = 2;
    g.levelStates.push_back(LevelState(20, 1));  // not defined: more states than definitions
    g.levelStates.push_back(LevelState(0, 9));

    g.UpdateGameData(dc->itemsData, dc->restaurantDatas, LevelDataController::LoadAllLevels());

    EXPECT_EQ(engine::ToJsonText(g.machineStates), engine::ToJsonText(machines));
    EXPECT_EQ(engine::ToJsonText(g.itemStates), engine::ToJsonText(items));
    auto ids = LevelIds(g.levelStates);
    EXPECT_EQ(std::count_if(g.levelStates.begin(), g.levelStates.end(), [](auto& s) { return s.chapterId == 0; }), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 101), 1);
    EXPECT_EQ(g.GetLevelState(1, 1), 0) << "the first occurrence stays";
    // Four states were added, and two of chapter 0 and one duplicate removed, which leaves one
    // more than at the start. As the last record is now (20, 1), the one of chapter 0 behind it is
    // gone as well.
    EXPECT_EQ(ids.back(), 2001) << "kept: the cleaned array is not shorter than the definitions";
}

TEST_F(Migration, RenumberedStationsKeepTheirSavedLevels) {
    // A save from before the stations were numbered in tens: each station that kept its place in
    // its restaurant keeps its level under its new number; one that left its restaurant does not
    // follow it; a save that already holds the new number keeps that one.
    const struct {
        // The new numbers follow no formula: 901 becomes 910 but 902 becomes 900, so each station
        // needs its own entry.
        int was, now, level;
    } rows[] = {{101, 110, 3}, {401, 400, 2}, {403, 420, 4}, {802, 830, 3}, {902, 900, 2}, {901, 910, 5},
                {1011, 1015, 2}, {1003, 1030, 3}, {1302, 1310, 4}, {1311, 1355, 2}};
    GameData old;
    for (const auto& r : rows) old.machineStates.emplace_back(r.was, r.level);
    old.machineStates.emplace_back(501, 4);  // the lobster pot of restaurant 5, now restaurant 4's 410
    old.UpdateGameData(dc->itemsData, dc->restaurantDatas, LevelDataController::LoadAllLevels());
    for (const auto& r : rows) EXPECT_EQ(old.GetMachineState(r.now), r.level) << r.was << " -> " << r.now;
    // Station 410 starts at level 1 and does not inherit the 4 saved under 501.
    EXPECT_EQ(old.GetMachineState(410), 1);

    GameData both;
    // The old number comes first and has the higher level, so neither order nor level can explain
    // why 1200 keeps its 2.
    both.machineStates = {MachineState(1201, 3), MachineState(1200, 2)};
    both.UpdateGameData(dc->itemsData, dc->restaurantDatas, LevelDataController::LoadAllLevels());
    EXPECT_EQ(both.GetMachineState(1200), 2);
}

TEST_F(Migration, LoadingAFileMigratesIt) {
    GameData old;
    old.xp = 400;
    old.levelStates = {LevelState(0, 1), LevelState(2, 4)};
    old.levelStates[1].level = 2;
    std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << DataController::EncodeSave(old);
    // No call to UpdateGameData is made here: loading has to do it. The state of chapter 0
    // disappears, the one of (2, 4) stays, and the empty item list is filled.
    EXPECT_EQ(dc->LoadLocalData(), SaveFileStatus::Loaded);
    EXPECT_EQ(dc->gameData.xp, 400);
    EXPECT_EQ(dc->gameData.levelStates.size(), LevelDataController::LoadAllLevels().size());
    EXPECT_EQ(dc->GetLevelState(2, 4), 2);
    EXPECT_EQ(dc->gameData.itemStates.size(), dc->itemsData.items.size());
}

TEST_F(Migration, InitCustomerDataFollowsTheDefinitionsAndTheCollection) {
    auto look = [](int id, int cost) {
        CustomerScriptable c;
        c.customerId = id;
        c.cost = cost;
        return c;
    };
    dc->customerScriptables = {look(1, 0), look(2, 0), look(310000, 50), look(310001, 80)};
    // Customer 2 has a locked record and a later unlocked one; the first decides, even though the
    // look costs nothing. 777 has no definition and is dropped.
    dc->gameData.customerDatas = {CustomerData(2, false), CustomerData(777, true), CustomerData(2, true)};
    dc->gameData.customerCollection = {310001};
    dc->InitCustomerData();
    // The result has one record for each definition, in the order of the definitions, so the
    // indexes below match the list of looks above.
    const auto& c = dc->gameData.customerDatas;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].customerId, 1);
    EXPECT_TRUE(c[0].isUnlock) << "free looks are owned";
    EXPECT_EQ(c[1].customerId, 2);
    EXPECT_FALSE(c[1].isUnlock) << "the existing record is kept";
    EXPECT_FALSE(c[2].isUnlock);
    EXPECT_TRUE(c[3].isUnlock) << "owned through the collection";
    EXPECT_TRUE(dc->HasUnlockCustomerSkin(310000));
    EXPECT_FALSE(dc->HasUnlockCustomerSkin(777));

    dc->AddCustomerSkin(310000);
    EXPECT_TRUE(dc->gameData.customerDatas[2].isUnlock);
    // Buying a skin has to reach both the record and the collection, because InitCustomerData
    // unlocks looks from the collection. A second purchase must not add the id again.
    EXPECT_EQ(dc->gameData.customerCollection, (std::vector<int>{310001, 310000}));
    dc->AddCustomerSkin(310000);
    EXPECT_EQ(dc->gameData.customerCollection.size(), 2u);
}

TEST_F(Migration, GuestClearAllDataWritesANewPlayerWithTheFreeLooks) {
    CustomerScriptable free, skin;
    free.customerId = 1;
    skin.customerId = 310000;
    skin.cost = 50;
    dc->customerScriptables = {free, skin};
    dc->gameData.gold = 900;
    dc->SetLevelState(1, 1, 2);
    dc->gameData.customerCollection = {310000};
    dc->InitCustomerData();
    // Puts the rich record on disk first, so that the reset has an old save to replace and not
    // just values in memory.
    dc->SaveData(false);

    engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
    dc->ResetAllData();
    EXPECT_EQ(dc->Gold(), 0);
    EXPECT_EQ(dc->Energy(), 5);
    EXPECT_EQ(dc->GetLevelState(1, 1), 0);
    ASSERT_EQ(dc->gameData.customerDatas.size(), 2u);
    EXPECT_TRUE(dc->gameData.customerDatas[0].isUnlock) << "the free look is owned";
    EXPECT_FALSE(dc->gameData.customerDatas[1].isUnlock) << "the bought skin went with the old record";

    // Read back from the file, because the checks above would also pass if the reset had changed
    // only the memory. The two customer records show that they were rebuilt before the save was
    // written.
    auto saved = DataController::DecodeSave(engine::Files::ReadAll(SavePath()).value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gold, 0);
    EXPECT_EQ(saved->customerDatas.size(), 2u);
}
