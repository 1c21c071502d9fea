// Quitting while the back end and the name server do not answer: the game runs headless against a
// back end whose name never resolves (this program's getaddrinfo holds "unreachable.invalid" for
// 5 s, as a name server that does not answer does), its start-up requests out; then it is asked to
// quit. Reported: the time from the quit request to the app's end (Run returned, the app gone).
// Target: at most 200 ms.
#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {
std::atomic<int> g_lookups{0};
}

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, "unreachable.invalid") == 0) {
        ++g_lookups;
        std::this_thread::sleep_for(std::chrono::seconds(5));
        return EAI_AGAIN;
    }
    return real(node, service, hints, res);
}

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
    bool active = false;
    int frames = 0;
    Clock::time_point quitAsked;
};
Watch g_watch;

// Asks for the quit after two seconds of play, while the start-up requests wait on the name.
class QuitAsker : public engine::Component {
public:
    void Update() override {
        if (!g_watch.active || ++g_watch.frames != 120) return;
        g_watch.quitAsked = Clock::now();
        engine::World::Current().RequestQuit();
    }
};

void BM_QuitWithUnreachableBackEnd(benchmark::State& state) {
    engine::Log::SetConsole(false);
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
            if (!g_watch.active) return;
            auto* obj = engine::GameObject::Create("QuitAsker");
            obj->AddComponent<QuitAsker>();
            engine::DontDestroyOnLoad(obj);
        });
    }
    double worst = 0;
    int lookups = 0;
    for (auto _ : state) {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("jambry-bench-quit-" + std::to_string(std::random_device{}()));
        jambry::AppOptions o;
        o.headless = true;
        o.frames = 100000;  // a cap; the quit comes after 120 frames
        o.dataDir = folder;
        o.backendUrl = "http://unreachable.invalid:9";
        g_watch = Watch{true, 0, {}};
        g_lookups = 0;
        {
            jambry::App app(o);
            app.Run();
        }
        const double took = std::chrono::duration<double>(Clock::now() - g_watch.quitAsked).count();
        g_watch.active = false;
        lookups += g_lookups;
        std::filesystem::remove_all(folder);
        if (g_watch.frames < 120) {
            state.SkipWithError("the game ended before the quit was asked");
            break;
        }
        state.SetIterationTime(took);
        worst = std::max(worst, took);
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["lookups_held"] = static_cast<double>(lookups) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QuitWithUnreachableBackEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
