// The window frame of a busy level: restaurant 2 (level 2-30, every station in play) played by the
// auto-player through the SDL back end with its real pictures, under Xvfb's software renderer.
// Targets at scale 1: at most 2 ms of main-thread CPU a frame (12% of a 60 Hz frame), at most 6 ms of
// whole-process CPU (the renderer's own threads included), at most 200 MB peak memory of the run,
// and at most 300 ms to rasterise the sprites at start-up. Needs a display (run under xvfb-run);
// JAMBRY_BENCH_SHOT=FILE also writes a screenshot of the busy kitchen.
// And the hub in the window as a player meets it: the whole game started over the save of a player
// who has finished every restaurant, on Christmas Day, so the hub's popup chain opens the season's
// offer over the map; the frames are timed once the hub is up and its popup open.
// Targets for the hub: at most 2 ms of main-thread CPU and at most 3 ms of process CPU a frame.
// The hub's whole case has every timed frame drawn whole (as after a window event, a popup opening
// or closing, or a change in the number of drawables), where a steady frame draws only what changed.
#include "app/App.h"
#include "bench/BenchGame.h"
#include "core/AchivementController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/SceneController.h"
#include "engine/GameObject.h"
#include "core/ConfigSource.h"
#include "core/DeviceIdentity.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SdlBackend.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>

namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WindowFrameBusyLevel(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    testsupport::TempDir data;
    BenchGame::FreshSave(data.str());
    engine::Random::InitState(7);

    auto opened = engine::SdlBackend::Open(static_cast<float>(state.range(0)));
    if (!opened.backend) {
        state.SkipWithError(("no window: " + opened.error + " (run under xvfb-run)").c_str());
        return;
    }
    auto& backend = *opened.backend;
    const char* shot = std::getenv("JAMBRY_BENCH_SHOT");
    double mainCpu = 0, processCpu = 0;
    long long frames = 0;
    int drawCalls = 0, drawables = 0;
    {
        engine::World world;
        world.AddSystem(engine::FramePhase::Render, &backend);
        jambry::RestaurantScenes::Register();
        auto scene = jambry::RestaurantScenes::PrepareLevel(2, 30);
        if (!scene || !engine::SceneManager::LoadScene(*scene, engine::LoadSceneMode::Single)) {
            state.SkipWithError("level 2-30 could not be built");
            return;
        }
        testsupport::AutoPlayer player;
        auto frame = [&] {
            player.Step();
            backend.PollEvents(world);
            world.Frame(1.0 / 60.0);
        };
        for (int i = 0; i < 60 * 20; ++i) frame();  // customers seated, every station busy
        if (shot) backend.CaptureNextFrame(shot);
        for (auto _ : state) {
            const double m0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), p0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            frame();
            mainCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - m0;
            processCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0;
            ++frames;
            drawCalls += backend.frameStats().drawCalls;
            drawables += backend.frameStats().drawables;
        }
        world.RemoveSystem(&backend);
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["main_cpu_ms"] = mainCpu * 1e3 / n;
    state.counters["process_cpu_ms"] = processCpu * 1e3 / n;
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["drawables"] = drawables / n;
    state.counters["sprite_raster_ms"] = backend.spriteStats().milliseconds;
    state.counters["sprites"] = backend.spriteStats().pictures;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    jambry::LevelSeams::Reset();
    jambry::ConfigSource::SetRemote(nullptr);
    jambry::DeviceIdentity::SetUniqueIdentifierSource(nullptr);
}
BENCHMARK(BM_WindowFrameBusyLevel)->Arg(1)->Iterations(1800)->Unit(benchmark::kMillisecond);

// Times the frames of the hub: from one Update to the next is one whole frame of the main thread.
struct HubWatch {
    static constexpr int kSettle = 240, kTimed = 600;
    int frames = 0;  // since the hub became active
    double lastMain = 0, lastProcess = 0, mainCpu = 0, processCpu = 0;
    int timed = 0;
    bool active = false;
    bool whole = false;  // every frame drawn whole
};
HubWatch g_hub;

class HubFrameTimer : public engine::Component {
public:
    void Update() override {
        auto* active = engine::SceneManager::GetActiveScene();
        auto* scenes = jambry::SceneController::Instance();
        if (!g_hub.active || !active || active->name() != "MainMenu" || !scenes || scenes->isChanging()) return;
        const double m = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), p = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        if (g_hub.frames > HubWatch::kSettle) {
            g_hub.mainCpu += m - g_hub.lastMain;
            g_hub.processCpu += p - g_hub.lastProcess;
            ++g_hub.timed;
        }
        g_hub.lastMain = m;
        g_hub.lastProcess = p;
        if (g_hub.whole && g_hub.frames >= HubWatch::kSettle) {
            // The window was exposed: the next frame is drawn whole.
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&e);
        }
        if (++g_hub.frames > HubWatch::kSettle + HubWatch::kTimed) engine::World::Current().RequestQuit();
    }
};

// A save where every level of every restaurant is at its last tier and the hub's tutorials are done.
void WriteFinishedSave(const std::filesystem::path& folder) {
    engine::Files::SetDataPath(folder);
    engine::PlayerPrefs::Open(folder);
    engine::World world;
    auto* obj = engine::GameObject::Create("Services");
    obj->AddComponent<jambry::AchivementController>();
    obj->AddComponent<jambry::LevelDataController>();
    auto* dc = obj->AddComponent<jambry::DataController>();
    dc->LoadLocalData();
    for (auto& l : dc->gameData.levelStates) l.SetLevel(3);
    for (int t : {202, 203, 204, 205}) dc->gameData.completedTutorials.push_back(t);
    dc->gameData.gold = 999999;
    dc->gameData.ruby = 99999;
    dc->SaveData(false);
}

void BM_WindowFrameHub(benchmark::State& state) {
    engine::Log::SetConsole(false);
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
            if (!g_hub.active) return;
            auto* obj = engine::GameObject::Create("HubFrameTimer");
            obj->AddComponent<HubFrameTimer>();
            engine::DontDestroyOnLoad(obj);
        });
    }
    double mainCpu = 0, processCpu = 0;
    long long frames = 0;
    for (auto _ : state) {
        testsupport::TempDir data;
        WriteFinishedSave(data.path());
        jambry::AppOptions o;
        o.dataDir = data.path();
        o.frames = 60 * 120;  // a cap; the timer ends the run much earlier
        o.clock = engine::DateTime::FromYmd(2026, 12, 25, 10, 0, 0);
        o.consent = "accept";
        o.windowScale = static_cast<float>(state.range(0));
        g_hub = {};
        g_hub.active = true;
        g_hub.whole = state.range(1) != 0;
        jambry::App app(o);
        const int code = app.Run();
        g_hub.active = false;
        if (code != 0 || g_hub.timed == 0) {
            state.SkipWithError("the hub was not reached in the window (run under xvfb-run)");
            return;
        }
        mainCpu += g_hub.mainCpu;
        processCpu += g_hub.processCpu;
        frames += g_hub.timed;
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["main_cpu_ms"] = mainCpu * 1e3 / n;
    state.counters["process_cpu_ms"] = processCpu * 1e3 / n;
}
BENCHMARK(BM_WindowFrameHub)->ArgNames({"scale", "whole"})->Args({1, 0})->Args({1, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
