// The tween step alone: a scene of N objects, each with a looping scale tween (yoyo, forever) and
// nothing else that runs per frame. per_tween is the frame's cost per tween; at 100,000 tweens the
// scene no longer fits the last-level cache, so it shows the memory each step touches.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

int g_tweens = 0;

void BuildScene(engine::Scene&) {
    using namespace engine;
    for (int i = 0; i < g_tweens; ++i) {
        GameObject* obj = GameObject::Create("Obj" + std::to_string(i));
        Tweens::Scale(obj, 1.5f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    }
}

void BM_TweenStep(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::MainThread::BindToThisThread();
    auto world = std::make_unique<engine::World>();
    g_tweens = static_cast<int>(state.range(0));
    engine::SceneManager::Register("Tweens", BuildScene);
    engine::SceneManager::LoadScene("Tweens");
    world->Advance(2);
    if (engine::Tweens::ActiveCount() != g_tweens) {
        state.SkipWithError("the scene is not running what it should");
        return;
    }
    for (auto _ : state) world->Frame(1.0 / 60.0);
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(g_tweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
