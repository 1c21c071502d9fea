// A full level of restaurant 1 (level 1-7: six customers, a gold goal) played through taps by the
// auto-player at a fixed 60 Hz step, from the scene's start to the end of its win sequence; and the
// busiest level of every restaurant (the most dishes ordered at first play) played to its end.
// Only World::Frame is timed: the game controller is looked up once, and the player decides only
// on frames after which the world changed (or its last decision tapped), so the figures are the
// game's. Level 1-7 plays the same way every run, so each of its frames counts the least time over
// the runs (what a preempted frame on a busy machine costs is not the game's): us_per_frame is the
// mean frame; worst_frame_us the slowest frame after the first (the start of play: the first wave
// and its orders), worst_tap_frame_us the slowest frame that delivered a tap; first_frame_us the
// first, which runs the Starts of the whole scene; worst_end_frame_us the slowest of the level's end
// (from the frame its result is known through the opening of its win or lose panel and the
// saves, five seconds; worst_frame_us includes them); player_us_per_frame is what the test player
// itself cost, outside the figures. The busiest levels report the same figures (mean_tap_frame_us:
// the mean of the frames that delivered a tap).
// Targets: level 1-7 mean at most 15 us and worst frame (with a tap) at most 100 us on one core; in
// the busiest level of every restaurant the worst tap frame at most 100 us, the mean frame at most
// 5 us and the worst frame of any kind, the level's end included, at most 500 us; and at most
// 20 MB of heap for the level scene (its objects, pools and what play adds, above the services
// around it).
#include "bench/BenchGame.h"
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
#include <vector>

namespace {

size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

struct LevelResult {
    long long frames = 0;
    double seconds = 0;        // in World::Frame
    std::vector<double> frameSeconds;
    std::vector<bool> tapFrames;  // the frame delivered a tap of the player
    double playerSeconds = 0;  // in the test player
    size_t sceneBytes = 0;
    bool won = false;
    bool ended = false;
    long long endFrame = -1;  // the first frame of the level's end (its result known, the world running)
};

// Frames played on after the level's end: its win or lose panel opening and revealing, the saves
// of the result.
constexpr long long kEndFrames = 60 * 5;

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

// The world's change count where the engine keeps one (else every frame counts as changed).
template <class W>
unsigned long long ChangeCount(W& w) {
    if constexpr (requires { w.changeCount(); })
        return w.changeCount();
    else
        return static_cast<unsigned long long>(w.time().frameCount);
}

// One level in a fresh world; memory is sampled every 30 frames when measureMemory is set.
LevelResult PlayOneLevel(bool measureMemory, int chapter = 1, int levelId = 7) {
    LevelResult r;
    testsupport::TempDir data;
    BenchGame::FreshSave(data.str());
    engine::Random::InitState(7);
    {
        engine::World world;
        jambry::RestaurantScenes::Register();
        auto scene = jambry::RestaurantScenes::PrepareLevel(chapter, levelId);
        const size_t before = HeapInUse();
        size_t peak = before;
        if (!scene || !engine::SceneManager::LoadScene(*scene, engine::LoadSceneMode::Single)) return r;
        testsupport::AutoPlayer::Options every;
        every.framesPerTap = 1;  // the loop below keeps the player's rhythm of a decision every 6 frames
        testsupport::AutoPlayer player(every);
        engine::Ref<jambry::GameController> game(engine::FindObjectOfType<jambry::GameController>());
        using Clock = std::chrono::steady_clock;
        // The player looks again only once the world has changed since its last look, or when that
        // look tapped (a tap's effects, and a double tap's second half, come over the next frames).
        unsigned long long seen = ~0ULL;
        long long lastLook = -6;
        bool tapped = false;
        for (long long i = 0; i < 60LL * 600; ++i) {
            const auto changes = ChangeCount(world);
            if (r.endFrame < 0 && i - lastLook >= 6 && (changes != seen || tapped)) {
                const int taps = player.taps();
                const auto p0 = Clock::now();
                player.Step();
                r.playerSeconds += std::chrono::duration<double>(Clock::now() - p0).count();
                tapped = player.taps() != taps;
                seen = changes;
                lastLook = i;
            }
            const auto f0 = Clock::now();
            world.Frame(1.0 / 60.0);
            const double took = std::chrono::duration<double>(Clock::now() - f0).count();
            r.seconds += took;
            r.frameSeconds.push_back(took);
            r.tapFrames.push_back(tapped && lastLook == i);
            ++r.frames;
            if (measureMemory && i % 30 == 0) peak = std::max(peak, HeapInUse());
            r.won = game && game->winPanel && game->winPanel->gameObject()->activeSelf();
            r.ended = game && game->isEndGame && world.time().timeScale == 1;
            if (r.ended && r.endFrame < 0) r.endFrame = i;
            if (r.endFrame >= 0 && i - r.endFrame >= kEndFrames) break;
        }
        r.sceneBytes = peak - before;
    }
    jambry::LevelSeams::Reset();
    jambry::ConfigSource::SetRemote(nullptr);
    jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
    return r;
}

// Runs one level state.iterations() times and reports its frames: each frame counts the least
// time over the runs where they all played the same frames (what a preempted frame on a busy
// machine costs is not the game's), else the first run's.
void PlayAndReport(benchmark::State& state, int chapter, int levelId, bool mustWin) {
    long long frames = 0;
    double seconds = 0, player = 0;
    bool allWon = true, allEnded = true, sameFrames = true;
    std::vector<double> least;  // per frame, over the runs
    std::vector<bool> taps;
    long long endFrame = -1;
    for (auto _ : state) {
        auto r = PlayOneLevel(false, chapter, levelId);
        frames += r.frames;
        seconds += r.seconds;
        player += r.playerSeconds;
        allWon = allWon && r.won;
        allEnded = allEnded && r.ended;
        if (least.empty()) {
            least = r.frameSeconds;
            taps = r.tapFrames;
            endFrame = r.endFrame;
        } else if (least.size() != r.frameSeconds.size()) {
            sameFrames = false;
        } else {
            for (size_t i = 0; i < least.size(); ++i) least[i] = std::min(least[i], r.frameSeconds[i]);
        }
        state.SetIterationTime(r.seconds);
    }
    if (mustWin && !sameFrames) state.SkipWithError("the runs did not play the same frames");
    const double n = frames ? static_cast<double>(frames) : 1;
    double mean = 0, worstTap = 0, tapSum = 0;
    long long tapCount = 0;
    for (size_t i = 0; i < least.size(); ++i) {
        mean += least[i];
        if (taps[i]) {
            worstTap = std::max(worstTap, least[i]);
            tapSum += least[i];
            ++tapCount;
        }
    }
    state.counters["us_per_frame"] = least.empty() ? 0 : mean * 1e6 / static_cast<double>(least.size());
    state.counters["us_per_frame_all_runs"] = seconds * 1e6 / n;
    state.counters["first_frame_us"] = least.empty() ? 0 : least[0] * 1e6;
    state.counters["worst_frame_us"] =
        least.size() > 1 ? *std::max_element(least.begin() + 1, least.end()) * 1e6 : 0;
    state.counters["worst_tap_frame_us"] = worstTap * 1e6;
    state.counters["worst_end_frame_us"] =
        endFrame > 0 && static_cast<size_t>(endFrame) < least.size()
            ? *std::max_element(least.begin() + endFrame, least.end()) * 1e6
            : 0;
    state.counters["mean_tap_frame_us"] = tapCount ? tapSum * 1e6 / static_cast<double>(tapCount) : 0;
    state.counters["player_us_per_frame"] = player * 1e6 / n;
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    if (mustWin)
        state.counters["won"] = allWon ? 1 : 0;
    else
        state.counters["ended"] = allEnded ? 1 : 0;
}

void BM_LevelPlay(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    PlayAndReport(state, 1, 7, true);
}
BENCHMARK(BM_LevelPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The busiest level of restaurant state.range(0), won or lost, to its end.
void BM_BusiestLevel(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    const int chapter = static_cast<int>(state.range(0));
    const int level = BusiestLevel(chapter);
    state.SetLabel(std::to_string(chapter) + "-" + std::to_string(level));
    PlayAndReport(state, chapter, level, false);
}
BENCHMARK(BM_BusiestLevel)->DenseRange(1, 14)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the win panel over a level of restaurant 1 (its first steps and the frame that follows)
// and closing it again (its hide and the next frame).
void BM_WinPanelOpenClose(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    testsupport::TempDir data;
    BenchGame::FreshSave(data.str());
    {
        engine::World world;
        jambry::RestaurantScenes::Register();
        auto scene = jambry::RestaurantScenes::PrepareLevel(1, 7);
        if (!scene || !engine::SceneManager::LoadScene(*scene, engine::LoadSceneMode::Single)) {
            state.SkipWithError("no level scene");
            return;
        }
        for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
        auto* game = engine::FindObjectOfType<jambry::GameController>();
        auto* win = game ? game->winPanel.get() : nullptr;
        if (!win) {
            state.SkipWithError("no win panel");
            return;
        }
        for (auto _ : state) {
            win->Init(57, 50);
            world.Frame(1.0 / 60.0);
            win->gameObject()->SetActive(false);
            world.Frame(1.0 / 60.0);
        }
    }
    jambry::LevelSeams::Reset();
    jambry::ConfigSource::SetRemote(nullptr);
    jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
}
BENCHMARK(BM_WinPanelOpenClose)->Unit(benchmark::kMicrosecond)->Iterations(200);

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
