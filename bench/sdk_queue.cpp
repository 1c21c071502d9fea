// The pending-event queue under four producers (target: at least 1,000,000 events per second) and
// the offline round trip of 10,000 events: drained to files, then read back (target: at most
// 100 ms); and 100,000 events from four producers drained into pages of 10 posted to the stand-in
// back end.
#include "engine/Log.h"
#include "sdk/events/EventBackgroundService.h"
#include "sdk/events/EventCycle.h"
#include "sdk/events/ReadFileService.h"
#include "sdk/wire/LoginInfo.h"
#include "sdk/wire/MessagePackSerializer.h"
#include "server/Backend.h"
#include "platform/Http.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace {

// The index goes into both level and utcTime, so events built from different indexes can be told
// apart.
jambry::EventItem SampleEvent(int i) {
    jambry::EventItem e("level_end");
    e.AddParameter(jambry::Parameter("level", i));
    e.AddParameter(jambry::Parameter("result", "win"));
    e.AddParameter(jambry::Parameter("utcTime", std::int64_t{638400000000000000LL} + i));
    return e;
}

// With four producers this makes 4 * 25,000 = 100,000 events per iteration; the item counts below
// repeat the 4, so they must change together with the thread loop.
constexpr int kPerThread = 25000;

// Four producers put kPerThread copies of the event each.
void EnqueueFromFourThreads(jambry::EventQueue& queue, const jambry::EventItem& event) {
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) queue.Enqueue(event);
        });
    // The threads hold references to queue and event, so they must end before this returns.
    // Joining also means the caller finds all the events queued, and a std::thread destroyed while
    // still joinable would terminate the program.
    for (auto& p : producers) p.join();
}

void BM_EnqueueFromFourThreads(benchmark::State& state) {
    const auto event = SampleEvent(1);
    for (auto _ : state) {
        // A new queue per iteration starts each measurement from empty. Starting and joining the
        // threads is part of the measured time.
        jambry::EventQueue queue;
        EnqueueFromFourThreads(queue, event);
        benchmark::DoNotOptimize(queue.Count());
        state.PauseTiming();
        // Emptied while the clock is stopped, because the queue's destructor runs after timing
        // resumes and would otherwise add the release of 100,000 events to the result.
        queue.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4 * kPerThread);
}
// Wall time is used because the producers do the work while the benchmark's own thread waits in
// join, so that thread's CPU time would show too little.
BENCHMARK(BM_EnqueueFromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OfflineRoundTrip10000(benchmark::State& state) {
    engine::Log::SetConsole(false);
    std::random_device rd;
    // The random suffix keeps runs that share the temporary directory out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("jambry-bench-" + std::to_string(rd()));
    std::vector<jambry::EventItem> events;
    for (int i = 0; i < 10000; ++i) events.push_back(SampleEvent(i));
    std::size_t readBack = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Files left by an earlier iteration would be read back again and counted, so the folder
        // goes first, outside the timed part, as does refilling the queue.
        std::filesystem::remove_all(folder);
        jambry::EventQueue queue;
        queue.EnqueueRange(events);
        state.ResumeTiming();
        jambry::EventBackgroundService::SaveEventQueueToFileSync(queue, folder, {});
        // Reset per iteration, so the counter reports the events of one round trip, 10,000 when
        // all come back, and not a sum over the iterations.
        readBack = 0;
        jambry::ReadFileService::ReadFiles(folder, [&](const std::vector<jambry::EventItem>& page, const std::string&) {
            readBack += page.size();
            return true;
        }, 15);
    }
    std::filesystem::remove_all(folder);
    state.counters["events"] = static_cast<double>(readBack);
}
BENCHMARK(BM_OfflineRoundTrip10000)->Unit(benchmark::kMillisecond);

// A token from the stand-in's sign-on, as the client would hold it.
std::string LoginToken(const std::string& base) {
    jambry::LoginInfo info;
    info.appId = "bench";
    info.deviceId = "bench-device";
    info.version = "1.0";
    info.os = 1;
    auto bytes = jambry::MessagePackSerializer::Serialize(info);
    auto reply = platform::Http::Perform(platform::HttpRequestData::Post(
        base + "/api/auth/sdk/login", std::string(bytes.begin(), bytes.end()), {{"Content-Type", "application/x-msgpack"}}, 5));
    auto r = jambry::MessagePackSerializer::Deserialize<jambry::LoginResponse>(reply.body);
    // A reply that does not decode gives an empty token instead of stopping the benchmark.
    return r ? r->accessToken : std::string();
}

void BM_DrainToBackendInPagesOf10(benchmark::State& state) {
    engine::Log::SetConsole(false);
    jambry::backend::Backend backend;
    if (!backend.Start(0)) {
        state.SkipWithError("the stand-in back end could not listen");
        return;
    }
    std::random_device rd;
    const auto folder = std::filesystem::temp_directory_path() / ("jambry-bench-" + std::to_string(rd()));
    jambry::EventCycle::Snapshot snapshot;
    // Signing on happens once before the loop, so the login request is not part of the measured
    // time.
    snapshot.road.token = LoginToken(backend.BaseUrl());
    snapshot.road.requestTimeOut = 5;
    snapshot.logEventUrl = backend.BaseUrl() + "/api/analytic/log/event/batch";
    snapshot.loginUrl = backend.BaseUrl() + "/api/auth/sdk/login";
    snapshot.applicationFolder = folder;
    const auto event = SampleEvent(1);
    bool ok = true;
    for (auto _ : state) {
        jambry::EventQueue queue;
        // Filling the queue is timed along with the drain, so the rate covers an event's whole way
        // from producer to back end.
        EnqueueFromFourThreads(queue, event);
        // Run stands first so that it is called even after a failed iteration, and the old ok
        // stands last so that one failure is kept to the end.
        ok = jambry::EventCycle::Run(snapshot, queue).ok && queue.Count() == 0 && ok;
    }
    // The batch count covers the whole run, so it is divided by the iterations: 100,000 events in
    // pages of 10 come to 10,000 when each page is posted once.
    state.counters["pages"] = static_cast<double>(backend.EventBatchCount()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 4 * kPerThread);
    // An EventData folder fails the run even if Run reported success and the queue is empty, since
    // events parked in files were not delivered.
    if (!ok || std::filesystem::exists(folder / "EventData")) state.SkipWithError("some pages were not delivered");
    backend.Stop();
    std::filesystem::remove_all(folder);
}
// The count is fixed at 2, which bounds the run to 200,000 events; otherwise the library would
// choose the number itself.
BENCHMARK(BM_DrainToBackendInPagesOf10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
