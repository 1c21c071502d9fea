// A cold headless start of the game: from the app's set-up through the start scene, the
// configuration fetch, Play, the save load and the loading screen to the first scene active
// ("Restaurant1_1" with a fresh data folder, the hub with a long-time player's save).
// Target: at most 250 ms of process time per start.
#include "app/App.h"
#include "core/DataController.h"
#include "core/SceneController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

struct Watch {
    bool active = false;
    std::string firstScene;
    bool reached = false;
};
Watch g_watch;

// Asks the app to quit once the first scene is active and the change is over.
class FirstSceneWatcher : public engine::Component {
public:
    void Update() override {
        auto* active = engine::SceneManager::GetActiveScene();
        auto* scenes = jambry::SceneController::Instance();
        if (active && active->name() == g_watch.firstScene && scenes && !scenes->isChanging()) {
            g_watch.reached = true;
            engine::World::Current().RequestQuit();
        }
    }
};

void InstallWatcher() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
        if (!g_watch.active) return;
        auto* obj = engine::GameObject::Create("FirstSceneWatcher");
        obj->AddComponent<FirstSceneWatcher>();
        engine::DontDestroyOnLoad(obj);
    });
}

std::filesystem::path NewFolder() {
    return std::filesystem::temp_directory_path() / ("jambry-bench-start-" + std::to_string(std::random_device{}()));
}

bool RunOnce(const std::filesystem::path& folder) {
    jambry::AppOptions o;
    o.headless = true;
    o.frames = 5000;  // a cap; the watcher ends the run much earlier
    o.dataDir = folder;
    g_watch.reached = false;
    jambry::App app(o);
    return app.Run() == 0 && g_watch.reached;
}

// A save of a player who has played everything built in: every level at its last tier, stations
// and ingredients at the top level, full currencies.
std::string LongTimePlayerSave() {
    const auto folder = NewFolder();
    g_watch.firstScene = "Restaurant1_1";
    RunOnce(folder);
    auto record = jambry::DataController::DecodeSave(engine::Files::ReadAll(folder / "data.dat").value_or(""));
    std::filesystem::remove_all(folder);
    if (!record) return {};
    for (auto& l : record->levelStates) l.level = 3;
    for (auto& m : record->machineStates) m.level = 3;
    for (auto& i : record->ingredientStates) i.level = 3;
    record->gold = 999999;
    record->ruby = 99999;
    record->xp = 500000;
    return jambry::DataController::EncodeSave(*record);
}

// Starts the game once per iteration in a new data folder holding save (none when empty).
void ColdStarts(benchmark::State& state, const std::string& save, const char* firstScene) {
    g_watch.firstScene = firstScene;
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = NewFolder();
        std::filesystem::create_directories(folder);
        if (!save.empty()) engine::Files::WriteAtomic(folder / "data.dat", save);
        state.ResumeTiming();
        const bool reached = RunOnce(folder);
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError("the first scene was not reached");
            break;
        }
    }
}

void BM_ColdStartFresh(benchmark::State& state) {
    engine::Log::SetConsole(false);
    InstallWatcher();
    g_watch.active = true;
    ColdStarts(state, "", "Restaurant1_1");
    g_watch.active = false;
}
BENCHMARK(BM_ColdStartFresh)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(20);

void BM_ColdStartFullSave(benchmark::State& state) {
    engine::Log::SetConsole(false);
    InstallWatcher();
    g_watch.active = true;
    const std::string save = LongTimePlayerSave();
    if (save.empty()) {
        state.SkipWithError("no save to start from");
    } else {
        ColdStarts(state, save, "MainMenu");
    }
    g_watch.active = false;
}
BENCHMARK(BM_ColdStartFullSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
