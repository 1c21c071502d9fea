// One frame of the engine: a scene of 2,000 objects with an Update each, 200 routines resumed every
// frame and 100 looping tweens. Target: at most 0.5 ms a frame on one core.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kObjects = 2000;
constexpr int kRoutines = 200;
constexpr int kTweens = 100;

class Mover : public engine::Component {
public:
    void Update() override {
        auto& t = transform();
        t.localPosition.x += 0.001f;
        if (t.localPosition.x > 1) t.localPosition.x = 0;
    }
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

void BuildScene(engine::Scene&) {
    using namespace engine;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* obj = GameObject::Create("Obj" + std::to_string(i));
        obj->transform().localPosition = {static_cast<float>(i % 50), static_cast<float>(i / 50), 0};
        obj->AddComponent<Mover>();
        if (i < kRoutines) obj->AddComponent<Ticking>();
        if (i >= kObjects - kTweens)
            Tweens::Scale(obj, 1.5f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    engine::World world;
    engine::SceneManager::Register("Bench", BuildScene);
    engine::SceneManager::LoadScene("Bench");
    world.Advance(2);  // Starts done, routines and tweens running
    if (world.runningRoutines() != kRoutines || engine::Tweens::ActiveCount() != kTweens) {
        state.SkipWithError("the scene is not running what it should");
        return;
    }
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.counters["routines"] = world.runningRoutines();
    state.counters["tweens"] = engine::Tweens::ActiveCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
