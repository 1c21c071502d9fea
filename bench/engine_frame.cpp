// The engine's frame and teardown.
// - BM_EngineFrame/N: one frame of a scene of N objects with an Update each, N/10 routines resumed
//   every frame and N/20 looping tweens. Targets: 2,000 objects at most 40 us a frame on one core,
//   200,000 objects at most 5 ms (linear within 25 %: per_object alike).
// - BM_EngineFrameStill/N: the same objects with a component that has no per-frame callback: the
//   frame loop does not visit them.
// - BM_Teardown: the world ends with 200,000 objects and 20,000 routines. Target: at most 100 ms.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

class Mover : public engine::Component {
public:
    void Update() override {
        auto& t = transform();
        t.localPosition.x += 0.001f;
        if (t.localPosition.x > 1) t.localPosition.x = 0;
    }
};

class Still : public engine::Component {
public:
    int value = 0;
};

engine::Routine Ticker(int* counter) {
    for (;;) {
        co_await engine::NextFrame();
        ++*counter;
    }
}

class Ticking : public engine::Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Ticker(&ticks)); }
};

struct SceneSize {
    int objects = 2000;
    bool moving = true;
    int routines() const { return objects / 10; }
    int tweens() const { return objects / 20; }
};
SceneSize g_size;

void BuildScene(engine::Scene&) {
    using namespace engine;
    const SceneSize n = g_size;
    for (int i = 0; i < n.objects; ++i) {
        GameObject* obj = GameObject::Create("Obj" + std::to_string(i));
        obj->transform().localPosition = {static_cast<float>(i % 50), static_cast<float>(i / 50), 0};
        if (n.moving)
            obj->AddComponent<Mover>();
        else
            obj->AddComponent<Still>();
        if (i < n.routines()) obj->AddComponent<Ticking>();
        if (i >= n.objects - n.tweens())
            Tweens::Scale(obj, 1.5f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
}

// A running world of the given size; false (with the benchmark skipped) when it does not run.
std::unique_ptr<engine::World> Running(benchmark::State& state, SceneSize size) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    auto world = std::make_unique<engine::World>();
    g_size = size;
    engine::SceneManager::Register("Bench", BuildScene);
    engine::SceneManager::LoadScene("Bench");
    world->Advance(2);  // Starts done, routines and tweens running
    if (world->runningRoutines() != size.routines() || engine::Tweens::ActiveCount() != size.tweens()) {
        state.SkipWithError("the scene is not running what it should");
        return nullptr;
    }
    return world;
}

void Frames(benchmark::State& state, bool moving) {
    const SceneSize size{static_cast<int>(state.range(0)), moving};
    auto world = Running(state, size);
    if (!world) return;
    for (auto _ : state) world->Frame(1.0 / 60.0);
    // Seconds per object and frame.
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(size.objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["routines"] = world->runningRoutines();
    state.counters["tweens"] = engine::Tweens::ActiveCount();
}

void BM_EngineFrame(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_EngineFrame)->Arg(2000)->Arg(200000)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameStill(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_EngineFrameStill)->Arg(2000)->Arg(200000)->Unit(benchmark::kMicrosecond);

void BM_Teardown(benchmark::State& state) {
    const SceneSize size{200000, true};
    for (auto _ : state) {
        auto world = Running(state, size);
        if (!world) return;
        const auto start = std::chrono::steady_clock::now();
        world.reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["objects"] = size.objects;
    state.counters["routines"] = size.routines();
}
BENCHMARK(BM_Teardown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
