// Opening each popup and panel of the tap audit's screens, in the real app run headless: the
// player and the road of every screen state (tests/support/app/ScreenStates) that ends in a popup
// or panel are followed by taps as in the audit, and the main thread's CPU is read at every frame.
// The opening is the frame of the road's last tap (or, on a road that ends otherwise, the frame in
// which the screen's object comes into view) and the frame after it (the handler, the Starts of
// what it built, the first step of its appearance). Counters, each the median over the runs:
//   open_ms         that pair of frames;
//   worst_frame_ms  the slowest frame while it finishes appearing (the state's settle frames);
//   worst_at        where that frame is, in frames after the opening;
//   scene_frame_ms  the slowest of those frames that built a scene or ran the Starts of the scene
//                   built the frame before (0: no scene was built), e.g. the hub after a level;
//   other_frame_ms  the slowest of the rest.
// The road's own taps are the same as the audit's: a hit test a decision, and the look for the
// object each frame is taken out of the figures.
// Target: every opening at most 2 ms of main-thread CPU.
//
// Each state runs 3 times; a brief run (--benchmark_min_time below the library's 0.5 s, as the
// smoke run asks) runs each once. --frames_out=FILE writes every frame of the settle window, one
// line each: the state, frames after the opening, CPU ms, the scenes built, and the frame's start
// and end on CLOCK_MONOTONIC, to match the samples of `perf record -k CLOCK_MONOTONIC` to frames.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "tests/support/app/ScreenStates.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the frame recorder of the running app saw, one entry a frame: its main-thread CPU (without
// the recorder's own look), whether the screen's object showed at its end, whether a tap was let
// go in it, the scenes built in it, and its span on the monotonic clock.
struct Frame {
    double cpu = 0;
    bool shown = false, tapped = false;
    std::string built;
    double from = 0, to = 0;
};
struct Record {
    std::string shows, under;
    std::vector<Frame> frames;
    std::string building;  // scenes built since the last look
};
Record* g_record = nullptr;
FILE* g_framesOut = nullptr;

class FrameRecorder : public engine::Component {
public:
    void Update() override {
        const double now = Seconds(CLOCK_THREAD_CPUTIME_ID);
        const double wall = Seconds(CLOCK_MONOTONIC);
        if (!g_record) return;
        if (last_ > 0) {
            Frame f;
            f.cpu = now - last_ - own_;  // the frame since the last look, without that look's own time
            f.shown = testsupport::ScreenStates::Showing(g_record->shows, g_record->under) != nullptr;
            f.tapped = engine::Input::GetMouseButtonUp(0);
            f.built = std::move(g_record->building);
            f.from = lastWall_;
            f.to = wall;
            g_record->frames.push_back(std::move(f));
        }
        g_record->building.clear();
        last_ = now;
        lastWall_ = Seconds(CLOCK_MONOTONIC);
        own_ = Seconds(CLOCK_THREAD_CPUTIME_ID) - now;
    }

private:
    double last_ = 0, own_ = 0, lastWall_ = 0;
};

void InstallRecorder() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
        if (!g_record) return;
        // Each app run (the part-way player is made by a first run) starts its record afresh.
        g_record->frames.clear();
        g_record->building.clear();
        engine::SceneManager::OnSceneLoaded([](engine::Scene& scene) {
            if (g_record) g_record->building += (g_record->building.empty() ? "" : " ") + scene.name();
        });
        auto* obj = engine::GameObject::Create("FrameRecorder");
        obj->AddComponent<FrameRecorder>();
        engine::DontDestroyOnLoad(obj);
    });
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_OpenScreen(benchmark::State& state, const testsupport::ScreenState* s) {
    InstallRecorder();
    std::vector<double> opens, worsts, worstAt, sceneFrames, otherFrames;
    for (auto _ : state) {
        Record r;
        r.shows = s->shows;
        r.under = s->showsUnder;
        g_record = &r;
        std::string why = testsupport::ScreenStates::Visit(*s, [] {});
        g_record = nullptr;
        const auto& f = r.frames;
        // The road's last tap where it ends in one (what it opens may be built, and so show, long
        // before), else the last time the object came into view.
        size_t at = f.size();
        const bool byTap = s->road.size() && s->road.back().kind == testsupport::RoadStep::Kind::Tap;
        for (size_t i = f.size(); i-- > 0;)
            if (byTap ? f[i].tapped : f[i].shown && (i == 0 || !f[i - 1].shown)) {
                at = i;
                break;
            }
        if (!why.empty() || at >= f.size()) {
            state.SkipWithError((why.empty() ? std::string("it never came into view") : why.substr(0, why.find('\n'))).c_str());
            return;
        }
        opens.push_back(f[at].cpu + (at + 1 < f.size() ? f[at + 1].cpu : 0));
        const size_t end = std::min(f.size(), at + static_cast<size_t>(s->settle));
        size_t worst = at;
        double scene = 0, other = 0;
        for (size_t i = at; i < end; ++i) {
            if (f[i].cpu > f[worst].cpu) worst = i;
            const bool building = !f[i].built.empty() || (i > 0 && !f[i - 1].built.empty());
            (building ? scene : other) = std::max(building ? scene : other, f[i].cpu);
            if (g_framesOut)
                std::fprintf(g_framesOut, "%s\t+%zu\t%.3f\t%s\t%.6f\t%.6f\n", s->name.c_str(), i - at, f[i].cpu * 1e3,
                             f[i].built.c_str(), f[i].from, f[i].to);
        }
        worsts.push_back(f[worst].cpu);
        worstAt.push_back(static_cast<double>(worst - at));
        sceneFrames.push_back(scene);
        otherFrames.push_back(other);
        state.SetIterationTime(opens.back());
    }
    state.counters["open_ms"] = Median(opens) * 1e3;
    state.counters["worst_frame_ms"] = Median(worsts) * 1e3;
    state.counters["worst_at"] = Median(worstAt);
    state.counters["scene_frame_ms"] = Median(sceneFrames) * 1e3;
    state.counters["other_frame_ms"] = Median(otherFrames) * 1e3;
}

// Popups that open on a state's road but that no state ends in: the road cut after the tap that
// opens the popup, and the popup as what then shows.
struct Inside {
    const char* state;
    size_t steps;
    const char* shows;
};
constexpr Inside kInside[] = {
    {"christmas hub", 1, "ChristmasEvent"},                    // once the calendar closes in December
    {"hub in december, popups closed", 2, "DailyRewardPanel"},  // the calendar again, once that closes
};

void Register(const testsupport::ScreenState& s, int iterations) {
    std::string name = "BM_OpenScreen/";
    for (char c : s.name) name += c == ' ' ? '_' : c;
    benchmark::RegisterBenchmark(name.c_str(), BM_OpenScreen, &s)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

// Every state that ends in a popup or a panel: one in front of the rest, or what the road's last tap opens.
// Registered from main, not while statics are made: the table of states is built from other files'
// constants, which may not be made yet then.
void RegisterAll(int iterations) {
    for (const auto& s : testsupport::ScreenStates::All()) {
        const bool tapped = !s.road.empty() && s.road.back().kind == testsupport::RoadStep::Kind::Tap &&
                            s.road.back().under != "DailyRewardPanel";  // not the hub behind the calendar
        if (s.front.empty() && !tapped) continue;
        Register(s, iterations);
    }
    static std::vector<testsupport::ScreenState> inside;
    inside.reserve(std::size(kInside));
    for (const auto& in : kInside) {
        const auto* base = testsupport::ScreenStates::Find(in.state);
        if (!base || base->road.size() < in.steps) {
            std::fprintf(stderr, "no road \"%s\" of %zu steps to open %s\n", in.state, in.steps, in.shows);
            continue;
        }
        auto& s = inside.emplace_back(*base);
        s.name += std::string(", ") + in.shows;
        s.road.resize(in.steps);
        s.shows = in.shows;
        s.showsUnder.clear();
        s.front = in.shows;
        Register(s, iterations);
    }
}

// Runs a state: 3 for a median, 1 in a brief run (a minimum time below the library's default).
int IterationsAsked(int argc, char** argv) {
    constexpr const char* kMinTime = "--benchmark_min_time=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kMinTime, std::strlen(kMinTime)) == 0) {
            char* end = nullptr;
            const double seconds = std::strtod(argv[i] + std::strlen(kMinTime), &end);
            if (end != argv[i] + std::strlen(kMinTime) && seconds < 0.5) return 1;
        }
    return 3;
}

// Takes --frames_out=FILE out of the arguments, opening the file.
bool TakeFramesOut(int& argc, char** argv) {
    constexpr const char* kFlag = "--frames_out=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            const char* path = argv[i] + std::strlen(kFlag);
            g_framesOut = std::fopen(path, "w");
            if (!g_framesOut) {
                std::fprintf(stderr, "cannot write %s\n", path);
                return false;
            }
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            return true;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!TakeFramesOut(argc, argv)) return 1;
    RegisterAll(IterationsAsked(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_framesOut) std::fclose(g_framesOut);
    return 0;
}
