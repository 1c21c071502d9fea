// The stand-in back end under load: one login among 20,000 live sessions (target: at least 1,000
// logins per second on one connection), and a property update of 1,000 keys for a user who holds
// 5,000 (target: at most 20 ms each).
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/wire/LoginInfo.h"
#include "sdk/wire/MessagePackSerializer.h"
#include "server/Backend.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <string>

namespace {

// Packs the login fields as MessagePack. The string is only a byte container: it is built from a
// range, so zero bytes inside do not cut it short.
std::string LoginBody(const std::string& device) {
    jambry::LoginInfo info;
    info.appId = "bench-app";
    info.deviceId = device;
    info.version = "1.0.0";
    info.os = 1;
    const auto bytes = jambry::MessagePackSerializer::Serialize(info);
    return std::string(bytes.begin(), bytes.end());
}

void BM_LoginAmong20000Sessions(benchmark::State& state) {
    engine::Log::SetConsole(false);
    jambry::backend::Backend backend;
    // Port 0 asks for any free port, and the client connects to the one returned.
    auto port = backend.Start(0);
    if (!port) return state.SkipWithError("the stand-in back end could not listen");
    httplib::Client client("127.0.0.1", *port);
    const std::string body = LoginBody("bench-device");
    // These logins come before the timed loop, so they add nothing to the measured time.
    for (int i = 0; i < 20000; ++i)
        if (!client.Post("/api/auth/sdk/login", body, "application/x-msgpack")) return state.SkipWithError("a login failed");
    for (auto _ : state) {
        auto res = client.Post("/api/auth/sdk/login", body, "application/x-msgpack");
        if (!res || res->status != 200) return state.SkipWithError("a login failed");
    }
    state.SetItemsProcessed(state.iterations());
    backend.Stop();
}
// Real time is used because the server works on other threads, which the client thread's CPU time
// would miss. The target of 1,000 logins per second equals 1,000 microseconds per iteration.
BENCHMARK(BM_LoginAmong20000Sessions)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetThousandPropertiesOfFiveThousand(benchmark::State& state) {
    engine::Log::SetConsole(false);
    jambry::backend::Backend backend;
    auto port = backend.Start(0);
    if (!port) return state.SkipWithError("the stand-in back end could not listen");
    httplib::Client client("127.0.0.1", *port);
    auto login = client.Post("/api/auth/sdk/login", LoginBody("bench-device"), "application/x-msgpack");
    // A failed request becomes an empty reply too, so the next test covers both that and an
    // unreadable answer.
    auto reply = login ? jambry::MessagePackSerializer::Deserialize<jambry::LoginResponse>(login->body) : std::nullopt;
    if (!reply) return state.SkipWithError("the login failed");
    const httplib::Headers auth{{"Authorization", "Bearer " + reply->accessToken}};
    // Makes 1,000 keys numbered from the given start: page(2000) holds key2000 to key2999, each
    // with its number as value.
    auto page = [](int from) {
        engine::Json j = engine::Json::object();
        for (int i = from; i < from + 1000; ++i) j["key" + std::to_string(i)] = i;
        return engine::JsonDump(j);
    };
    // Five pages, starting at 0, 1000, 2000, 3000 and 4000, store key0 to key4999.
    for (int from = 0; from < 5000; from += 1000)
        if (!client.Post("/api/user/set", auth, page(from), "application/json")) return state.SkipWithError("a set failed");
    // Built once, outside the timing. Its keys are already stored, so each update overwrites and
    // the user stays at 5,000 properties however many iterations run.
    const std::string update = page(2000);
    for (auto _ : state) {
        auto res = client.Post("/api/user/set", auth, update, "application/json");
        if (!res || res->status != 200) return state.SkipWithError("a set failed");
    }
    backend.Stop();
}
BENCHMARK(BM_SetThousandPropertiesOfFiveThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
