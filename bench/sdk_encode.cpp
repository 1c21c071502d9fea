// Encoding one upload page of 10 event bodies into MessagePack (target: at most 20 us).
#include "sdk/wire/MessagePackSerializer.h"

#include <benchmark/benchmark.h>

namespace {

// The ten events share seven parameters' worth of shape and differ only in level and utcTime,
// which both follow i. Strings, plain ints, a double and a 64-bit integer are mixed so that the
// encoder meets several value types.
jambry::EventPage SamplePage() {
    jambry::EventPage page;
    for (int i = 0; i < 10; ++i) {
        jambry::EventItem e("level_end");
        e.AddParameter(jambry::Parameter("sdkVersion", "1.2.3.9"));
        e.AddParameter(jambry::Parameter("chapter", 3));
        e.AddParameter(jambry::Parameter("level", i));
        e.AddParameter(jambry::Parameter("result", "win"));
        e.AddParameter(jambry::Parameter("gold", 1250));
        e.AddParameter(jambry::Parameter("duration", 93.5));
        e.AddParameter(jambry::Parameter("utcTime", std::int64_t{638400000000000000LL} + i));
        e.AddParameter(jambry::Parameter("installChannel", "organic"));
        page.push_back(std::move(e));
    }
    return page;
}

void BM_EncodePageOf10(benchmark::State& state) {
    const auto page = SamplePage();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto body = jambry::MessagePackSerializer::Serialize(page);
        // Every pass encodes the same page, so the size kept from the last pass stands for them
        // all.
        bytes = body.size();
        // Without this the compiler could drop the encoding, as nothing else uses the contents.
        benchmark::DoNotOptimize(body.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePageOf10)->Unit(benchmark::kMicrosecond);

void BM_DecodePageOf10(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed. The span below merely views these
    // bytes, so body has to outlive the loop.
    const auto body = jambry::MessagePackSerializer::Serialize(SamplePage());
    for (auto _ : state) {
        auto page = jambry::MessagePackSerializer::Deserialize<jambry::EventPage>(
            std::span<const std::uint8_t>(body.data(), body.size()));
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_DecodePageOf10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
