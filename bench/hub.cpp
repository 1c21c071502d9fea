// The hub scene "MainMenu": a frame of the hub with the level map of a restaurant fully open (every
// level of restaurant 3 played, 40 levels in 14 rows) and the restaurant map of zone 0; the hub's
// build after a won level, from the scene change to its first interactive frame (the frame after
// the load, whose Starts have run); and the heap the hub scene takes above the services around it.
// Targets: a hub frame at most 100 us, the build at most 50 ms, at most 30 MB of heap.
#include "bench/BenchGame.h"
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/LevelDataController.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "hub/MainMenuController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/scene/HubScene.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "tests/support/EngineFixture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct Env {
    testsupport::TempDir data;
    Env() {
        engine::Log::SetConsole(false);
        BenchGame::FreshSave(data.str());
        engine::Random::InitState(7);
    }
};

// Services and a save with restaurants 1 to 3 played through (every level one sub-level).
jambry::DataController& Prepare() {
    jambry::RestaurantScenes::Register();
    engine::SceneManager::Register("MainMenu", jambry::BuildHubScene);
    auto& dc = jambry::RestaurantScenes::EnsureServices();
    dc.GetTutorialData().push_back(202);
    for (int c = 1; c <= 3; ++c)
        for (int id = 1; id <= dc.GetTotalLevelsPerRestaurant(c); ++id) dc.SetLevelState(c, id, 1);
    dc.SetRestaurantRewarded(3);
    return dc;
}

void BM_HubFrame(benchmark::State& state) {
    Env env;
    engine::World world;
    auto& dc = Prepare();
    const size_t before = HeapInUse();
    engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Single);
    world.AdvanceSeconds(2);
    dc.currentChapter = 3;
    auto* menu = jambry::MainMenuController::Instance();
    auto* map = menu ? menu->levelSelectorController.get() : nullptr;
    if (!map) {
        state.SkipWithError("no hub");
        return;
    }
    map->Init(3);
    world.AdvanceSeconds(3);  // the buttons set up and the map scrolls to its focus
    size_t peak = HeapInUse();
    double seconds = 0, worst = 0;
    long long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            const auto t0 = Clock::now();
            world.Frame(1.0 / 60.0);
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            seconds += took;
            worst = std::max(worst, took);
            ++frames;
        }
        peak = std::max(peak, HeapInUse());
        state.SetIterationTime(seconds);
    }
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(std::max(1LL, frames));
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["rows"] = static_cast<double>(map->activeLvlContainer.size());
    state.counters["scene_mb"] = static_cast<double>(peak > before ? peak - before : 0) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HubFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HubBuildAfterLevel(benchmark::State& state) {
    Env env;
    engine::World world;
    auto& dc = Prepare();
    auto* levels = jambry::LevelDataController::instance.get();
    double worst = 0, total = 0;
    int runs = 0;
    for (auto _ : state) {
        levels->lastestPassedLevel = levels->GetLevelData(3, 5);
        levels->collectedGold = 80;
        dc.currentChapter = 3;
        const auto t0 = Clock::now();
        engine::SceneManager::LoadScene("MainMenu", engine::LoadSceneMode::Single);
        world.Frame(1.0 / 60.0);  // the scene's Starts
        world.Frame(1.0 / 60.0);  // its first interactive frame
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(took);
        worst = std::max(worst, took);
        total += took;
        ++runs;
        world.AdvanceSeconds(3);  // the reward sequence runs out before the next change
    }
    state.counters["build_ms"] = total * 1e3 / std::max(1, runs);
    state.counters["worst_build_ms"] = worst * 1e3;
}
BENCHMARK(BM_HubBuildAfterLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
