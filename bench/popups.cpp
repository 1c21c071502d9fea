// Opening each popup and panel of the tap audit's screens, in the real app run headless: the
// player and the road of every screen state (tests/support/app/ScreenStates) that ends in a popup
// or panel are followed by taps as in the audit, and the main thread's CPU is read at every frame.
// The opening is the frame of the road's last tap (or, on a road that ends otherwise, the frame in
// which the screen's object comes into view) and the frame after it (the handler, the Starts of
// what it built, the first step of its appearance); open_ms is the
// median over the runs of that pair, worst_frame_ms the median of the slowest frame while it
// finishes appearing. The road's own taps are the same as the audit's: a hit test a decision, and
// the look for the object each frame is taken out of the figures.
// Target: every opening at most 2 ms of main-thread CPU.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "tests/support/app/ScreenStates.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the frame recorder of the running app saw: each frame's main-thread CPU (without the
// recorder's own look) and whether the screen's object showed at its end.
struct Record {
    std::string shows, under;
    std::vector<double> frameSeconds;
    std::vector<bool> shown;
    std::vector<bool> tapped;  // a tap was let go in the frame
};
Record* g_record = nullptr;

class FrameRecorder : public engine::Component {
public:
    void Update() override {
        const double now = ThreadCpuSeconds();
        if (!g_record) return;
        // The frame since the last look, without that look's own time.
        if (last_ > 0) g_record->frameSeconds.push_back(now - last_ - own_);
        const bool seen = testsupport::HubPlayer::FindActive(g_record->shows, g_record->under) != nullptr;
        if (last_ > 0) {
            g_record->shown.push_back(seen);
            g_record->tapped.push_back(engine::Input::GetMouseButtonUp(0));
        }
        last_ = now;
        own_ = ThreadCpuSeconds() - now;
    }

private:
    double last_ = 0, own_ = 0;
};

void InstallRecorder() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
        if (!g_record) return;
        // Each app run (the part-way player is made by a first run) starts its record afresh.
        g_record->frameSeconds.clear();
        g_record->shown.clear();
        g_record->tapped.clear();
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
    std::vector<double> opens, worsts;
    for (auto _ : state) {
        Record r;
        r.shows = s->shows;
        r.under = s->showsUnder;
        g_record = &r;
        std::string why = testsupport::ScreenStates::Visit(*s, [] {});
        g_record = nullptr;
        // The road's last tap where it ends in one (what it opens may be built, and so show, long
        // before), else the last time the object came into view.
        size_t at = r.shown.size();
        const bool byTap = s->road.size() && s->road.back().kind == testsupport::RoadStep::Kind::Tap;
        for (size_t i = r.shown.size(); i-- > 0;)
            if (byTap ? r.tapped[i] : r.shown[i] && (i == 0 || !r.shown[i - 1])) {
                at = i;
                break;
            }
        if (!why.empty() || at >= r.frameSeconds.size()) {
            state.SkipWithError((why.empty() ? std::string("it never came into view") : why.substr(0, why.find('\n'))).c_str());
            return;
        }
        const double open = r.frameSeconds[at] + (at + 1 < r.frameSeconds.size() ? r.frameSeconds[at + 1] : 0);
        const auto end = r.frameSeconds.begin() + static_cast<long>(std::min(r.frameSeconds.size(), at + static_cast<size_t>(s->settle)));
        opens.push_back(open);
        worsts.push_back(*std::max_element(r.frameSeconds.begin() + static_cast<long>(at), end));
        state.SetIterationTime(open);
    }
    state.counters["open_ms"] = Median(opens) * 1e3;
    state.counters["worst_frame_ms"] = Median(worsts) * 1e3;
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

void Register(const testsupport::ScreenState& s) {
    std::string name = "BM_OpenScreen/";
    for (char c : s.name) name += c == ' ' ? '_' : c;
    benchmark::RegisterBenchmark(name.c_str(), BM_OpenScreen, &s)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

// Every state that ends in a popup or a panel: one in front of the rest, or what the road's last tap opens.
// Registered from main, not while statics are made: the table of states is built from other files'
// constants, which may not be made yet then.
void RegisterAll() {
    for (const auto& s : testsupport::ScreenStates::All()) {
        const bool tapped = !s.road.empty() && s.road.back().kind == testsupport::RoadStep::Kind::Tap &&
                            s.road.back().under != "DailyRewardPanel";  // not the hub behind the calendar
        if (s.front.empty() && !tapped) continue;
        Register(s);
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
        Register(s);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
