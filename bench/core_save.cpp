// Writing and reading the player record of a long-time player: 17 restaurants' levels by the
// chapter table, every station and ingredient of 17 restaurants, all achievements.
// Targets: SaveData at most 2 ms; a queued save at most 10 us of its frame; reading "data.dat" and migrating it at most 5 ms.
#include "core/AchivementController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace jambry;

struct FullPlayer {
    std::filesystem::path folder;
    std::unique_ptr<engine::World> world;
    DataController* dc = nullptr;
    std::vector<LevelData> levels;  // every level of the 17 restaurants

    FullPlayer() {
        engine::Log::SetConsole(false);
        folder = std::filesystem::temp_directory_path() / ("jambry-bench-" + std::to_string(std::random_device{}()));
        engine::Files::SetDataPath(folder);
        engine::PlayerPrefs::Open(folder);
        world = std::make_unique<engine::World>();
        auto* obj = engine::GameObject::Create("Services");
        auto* ach = obj->AddComponent<AchivementController>();
        obj->AddComponent<LevelDataController>();
        dc = obj->AddComponent<DataController>();
        ach->LoadDefaultAchievement();
        dc->LoadLocalData();

        // Restaurants 3 to 17 like restaurant 2: six stations and nine ingredients each.
        for (int chapter = 3; chapter <= 17; ++chapter) {
            RestaurantData r = dc->restaurantDatas[1];
            r.id = chapter;
            for (auto& m : r.machines) m.id += 100 * (chapter - 2);
            for (auto& i : r.ingredients) i.id += 10000 * chapter;
            dc->restaurantDatas.push_back(r);
        }
        for (int chapter = 1; chapter <= 17; ++chapter)
            for (int id = 1; id <= DataController::countLevelChap[static_cast<size_t>(chapter)]; ++id) {
                LevelData l;
                l.chapter = chapter;
                l.id = id;
                levels.push_back(l);
            }
        dc->gameData = GameData(dc->itemsData, dc->restaurantDatas, levels);
        for (auto& s : dc->gameData.levelStates) s.level = (s.id % 4);
        for (auto& a : dc->gameData.achivementDatas.ListAchivementData) a.CurrentValue = 1234;
        for (int i = 0; i < 40; ++i) dc->gameData.completedTutorials.push_back(i);
        for (int i = 0; i < 30; ++i) dc->gameData.levelLosed.push_back("2-" + std::to_string(i) + "-1");
        dc->gameData.userID = "0123456789abcdef0123456789abcdef";
    }
    ~FullPlayer() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_SaveData(benchmark::State& state) {
    FullPlayer p;
    for (auto _ : state) benchmark::DoNotOptimize(p.dc->SaveData(false));
    state.counters["bytes"] = static_cast<double>(engine::Files::ReadAll(p.dc->dataPath)->size());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

// The record's stream alone, without the file write and its flushes to the disk.
void BM_EncodeSave(benchmark::State& state) {
    FullPlayer p;
    for (auto _ : state) benchmark::DoNotOptimize(DataController::EncodeSave(p.dc->gameData));
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMillisecond);

// What a queued save costs the frame that asks for it (the record handed to the file writer
// thread); the writes themselves are waited for outside the timing.
void BM_SaveDataLater(benchmark::State& state) {
    FullPlayer p;
    for (auto _ : state) {
        p.dc->SaveDataLater();
        state.PauseTiming();
        engine::Files::WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveDataLater)->Unit(benchmark::kMicrosecond);

// Reading "data.dat" with the built-in level definitions, as the start-up does.
void BM_LoadSaveFile(benchmark::State& state) {
    FullPlayer p;
    p.dc->SaveData(false);
    for (auto _ : state) benchmark::DoNotOptimize(p.dc->ReadSaveFile());
}
BENCHMARK(BM_LoadSaveFile)->Unit(benchmark::kMillisecond);

// Reading a save of an older configuration (fewer stations, ingredients and levels) and
// migrating it to the full configuration: every array is rebuilt.
void BM_LoadAndMigrateOlderSave(benchmark::State& state) {
    FullPlayer p;
    GameData old = p.dc->gameData;
    old.machineStates.resize(old.machineStates.size() / 2);
    old.ingredientStates.resize(old.ingredientStates.size() / 2);
    old.levelStates.resize(old.levelStates.size() / 2);
    old.itemStates.resize(2);
    old.levelStates.push_back(LevelState(0, 1));
    std::string bytes = DataController::EncodeSave(old);
    engine::Files::WriteAtomic(p.dc->dataPath, bytes);
    for (auto _ : state) {
        auto file = engine::Files::ReadAll(p.dc->dataPath);
        auto g = DataController::DecodeSave(*file);
        g->UpdateGameData(p.dc->itemsData, p.dc->restaurantDatas, p.levels);
        benchmark::DoNotOptimize(g->levelStates.data());
    }
}
BENCHMARK(BM_LoadAndMigrateOlderSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
