// A full level of restaurant 1 (level 1-7: six customers, a gold goal) played through taps by the
// auto-player at a fixed 60 Hz step, from the scene's start to the end of its win sequence; and the
// busiest level of every restaurant (the most dishes ordered at first play) played to its end.
// Targets: at most 50 us a frame on one core (0.3% of a 60 Hz frame), and at most 20 MB of heap for
// the level scene (its objects, pools and what play adds, above the services around it).
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/LevelData.h"
#include "engine/Assets.h"
#include "engine/Json.h"
#include "core/DeviceIdentity.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/WinPanelController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct LevelResult {
    long long frames = 0;
    double seconds = 0;
    size_t sceneBytes = 0;
    bool won = false;
    bool ended = false;
};

// The level of a restaurant whose first-play wave orders the most dishes (the later one on a tie).
int BusiestLevel(int chapter) {
    int best = 1;
    size_t most = 0;
    for (int id = 1; id <= jambry::DataController::countLevelChap[static_cast<size_t>(chapter)]; ++id) {
        auto text = engine::Assets::Text("LevelsData/level_" + std::to_string(chapter) + "_" + std::to_string(id));
        jambry::LevelData level;
        if (!text || !engine::FromJsonText(*text, level) || level.waves.empty()) continue;
        const auto& wave = level.waves.front();
        const size_t dishes = wave.size() - static_cast<size_t>(std::count(wave.begin(), wave.end(), '_'));
        if (dishes >= most) {
            most = dishes;
            best = id;
        }
    }
    return best;
}

// One level in a fresh world; memory is sampled every 30 frames when measureMemory is set.
LevelResult PlayOneLevel(bool measureMemory, int chapter = 1, int levelId = 7) {
    LevelResult r;
    testsupport::TempDir data;
    engine::Files::SetDataPath(data.str());
    engine::PlayerPrefs::Open(data.str());
    engine::PlayerPrefs::DeleteAll();
    jambry::ConfigSource::SetRemote([](const std::string&) { return std::string(); });
    jambry::DeviceIdentity::SetUniqueIdentifierSource([] { return std::string("bench-device"); });
    jambry::LevelSeams::Reset();
    engine::Random::InitState(7);
    {
        engine::World world;
        jambry::RestaurantScenes::Register();
        auto scene = jambry::RestaurantScenes::PrepareLevel(chapter, levelId);
        const size_t before = HeapInUse();
        size_t peak = before;
        if (!scene || !engine::SceneManager::LoadScene(*scene, engine::LoadSceneMode::Single)) return r;
        testsupport::AutoPlayer player;
        const auto start = std::chrono::steady_clock::now();
        for (long long i = 0; i < 60LL * 600; ++i) {
            player.Step();
            world.Frame(1.0 / 60.0);
            ++r.frames;
            if (measureMemory && i % 30 == 0) peak = std::max(peak, HeapInUse());
            auto* game = engine::FindObjectOfType<jambry::GameController>();
            r.won = game && game->winPanel && game->winPanel->gameObject()->activeSelf();
            r.ended = game && game->isEndGame && world.time().timeScale == 1;
            if (r.ended && (r.won || chapter != 1)) break;
        }
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.sceneBytes = peak - before;
    }
    jambry::LevelSeams::Reset();
    jambry::ConfigSource::SetRemote(nullptr);
    jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
    return r;
}

void BM_LevelPlay(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    long long frames = 0;
    double seconds = 0;
    bool allWon = true;
    for (auto _ : state) {
        auto r = PlayOneLevel(false);
        frames += r.frames;
        seconds += r.seconds;
        allWon = allWon && r.won;
        state.SetIterationTime(r.seconds);
    }
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["won"] = allWon ? 1 : 0;
}
BENCHMARK(BM_LevelPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The busiest level of restaurant state.range(0), won or lost, to its end.
void BM_BusiestLevel(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    const int chapter = static_cast<int>(state.range(0));
    const int level = BusiestLevel(chapter);
    long long frames = 0;
    double seconds = 0;
    bool allEnded = true;
    for (auto _ : state) {
        auto r = PlayOneLevel(false, chapter, level);
        frames += r.frames;
        seconds += r.seconds;
        allEnded = allEnded && r.ended;
        state.SetIterationTime(r.seconds);
    }
    state.SetLabel(std::to_string(chapter) + "-" + std::to_string(level));
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ended"] = allEnded ? 1 : 0;
}
BENCHMARK(BM_BusiestLevel)->DenseRange(1, 14)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LevelSceneMemory(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    size_t peak = 0;
    for (auto _ : state) peak = std::max(peak, PlayOneLevel(true).sceneBytes);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["level_scene_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["process_peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LevelSceneMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
