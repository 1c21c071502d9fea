// The pending-event queue under four producers (target: at least 1,000,000 events per second) and
// the offline round trip of 10,000 events: drained to files, then read back (target: at most
// 100 ms).
#include "engine/Log.h"
#include "sdk/events/EventBackgroundService.h"
#include "sdk/events/ReadFileService.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace {

jambry::EventItem SampleEvent(int i) {
    jambry::EventItem e("level_end");
    e.AddParameter(jambry::Parameter("level", i));
    e.AddParameter(jambry::Parameter("result", "win"));
    e.AddParameter(jambry::Parameter("utcTime", std::int64_t{638400000000000000LL} + i));
    return e;
}

void BM_EnqueueFromFourThreads(benchmark::State& state) {
    constexpr int kPerThread = 25000;
    const auto event = SampleEvent(1);
    for (auto _ : state) {
        jambry::EventQueue queue;
        std::vector<std::thread> producers;
        for (int t = 0; t < 4; ++t)
            producers.emplace_back([&] {
                for (int i = 0; i < kPerThread; ++i) queue.Enqueue(event);
            });
        for (auto& p : producers) p.join();
        benchmark::DoNotOptimize(queue.Count());
        state.PauseTiming();
        queue.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4 * kPerThread);
}
BENCHMARK(BM_EnqueueFromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OfflineRoundTrip10000(benchmark::State& state) {
    engine::Log::SetConsole(false);
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() / ("jambry-bench-" + std::to_string(rd()));
    std::vector<jambry::EventItem> events;
    for (int i = 0; i < 10000; ++i) events.push_back(SampleEvent(i));
    std::size_t readBack = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        jambry::EventQueue queue;
        queue.EnqueueRange(events);
        state.ResumeTiming();
        jambry::EventBackgroundService::SaveEventQueueToFileSync(queue, folder, {});
        readBack = 0;
        jambry::ReadFileService::ReadFiles(folder, [&](const std::vector<jambry::EventItem>& page) {
            readBack += page.size();
            return true;
        }, 15);
    }
    std::filesystem::remove_all(folder);
    state.counters["events"] = static_cast<double>(readBack);
}
BENCHMARK(BM_OfflineRoundTrip10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
