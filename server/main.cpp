// jambry-backend: the stand-in back end for the SDK, on loopback.
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "server/Backend.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

// Written by the signal handler and polled by the wait loop at the end of main.
std::atomic<bool> quit{false};

void OnSignal(int) { quit = true; }

constexpr const char* kHelp = R"(Usage: jambry-backend [options]

Serves the SDK's back-end services (configuration, sign-on, event log, session time, user,
notifications, gift codes, server time, ranking, leaderboard, house ads) on 127.0.0.1.

  --port N                 port to listen on; 0 (the default) picks a free one
  --data DIR               append received events to DIR/events.jsonl (and page ids to
                           DIR/batch_ids.txt); gift codes are read from DIR/giftcodes.json
                           ({"CODE": "gift text", ...}) when present; DIR/catalog.json lists what
                           is served: "rankingEvents", "campaigns" (house ads; a "url" of
                           "/media/NAME" serves DIR/media/NAME), "fileLimitCount",
                           "enableFirstRequestAds", "adSources" ({"SLOT": 0 in-house | 1}),
                           "appUpdate" (an update record offered to other versions), "giftCodes";
                           cross-promotion campaigns come from DIR/campaigns/campaigns.json
                           with their media in DIR/campaigns/media/ (else one demo campaign)
  --token-lifetime S       seconds a login token stays valid (default 3600)
  --log-batch-size N       events per page in the login reply (default 10)
  --delay-time-send-score S
                           seconds between progress score posts in the login reply (default 20)
  --delay-send-time-play S seconds between real-time play reports in the login reply (default 0:
                           none)
  --background-interval MS sender interval after a good cycle, in the configuration reply
                           (default 5000)
  --background-interval-max MS
                           sender interval after a cycle that delivered nothing (default 10000)
  --max-events-kept N      received events kept in memory (default 100000; the file keeps all)
  --test-device ID         mark this device id as a test device (repeatable)
  --quiet                  no log line per request

Fault switches (for tests of the client):
  --fault-expired-token    answer 401 to every call that needs a token
  --fault-maintenance [MESSAGE]
                           answer 600, with {"Message": MESSAGE} when given, else an empty body
  --fault-error STATUS [MESSAGE]
                           answer STATUS, with {"Message": MESSAGE} when given
  --fault-undecodable      success replies carry a body that does not decode
  --fault-delay MS         wait MS milliseconds before every reply
  --fault-close            drop the connection before the reply is complete
  --fault-path PREFIX      apply the faults only to paths starting with PREFIX

While it runs, GET /admin/faults shows the fault switches and POST /admin/faults with a JSON
object sets them all at once (keys left out are off), from this machine only:
  {"expiredToken": false, "maintenance": false | true | "MESSAGE", "errorStatus": 0 | STATUS,
   "errorMessage": null | "MESSAGE", "undecodableBody": false, "delayMs": 0,
   "closeConnection": false, "pathPrefix": ""}

Every event page whose "BatchId" header names a page already stored is answered "1" and dropped.

  --help                   this text
)";

// Succeeds only if the whole text is a decimal number that fits an int: "80" gives 80, while "",
// "+5" and "80x" fail. On "80x" out already holds 80, so callers must test the result before they
// use the number.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns the exit status so that main can leave with return Usage(...); 2 tells bad arguments
// apart from the 1 of a failed listen.
int Usage(const std::string& problem) {
    std::cerr << "jambry-backend: " << problem << "\n(see --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using jambry::backend::Backend;
    jambry::backend::BackendOptions options;
    options.logRequests = true;
    // Collected apart from options, because the switches are set on the Backend once it exists.
    jambry::backend::FaultSwitches::State faults;
    int port = 0;
    // next and optional move i past the value they take, so the loop's own ++i lands on the
    // following option.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, so in "--port -1" the -1 reaches the range check;
        // it fails only at the end of the command line.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        // Takes the next argument only if it does not start with "--": in "--fault-maintenance
        // --quiet" the second word stays an option and out is left as it was. rfind from position
        // 0 can match only at the very start of the text.
        auto optional = [&](std::optional<std::string>& out) {
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) out = argv[++i];
        };
        std::string v;
        int n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (a == "--port") {
            // The order of the tests matters here and in the options below: next fills v, ToInt
            // then parses it, and the range is looked at only once a number was read.
            if (!next(v) || !ToInt(v, port) || port < 0 || port > 65535) return Usage("--port needs 0..65535");
        } else if (a == "--data") {
            if (!next(v) || v.empty()) return Usage("--data needs a folder");
            options.dataDir = v;
        } else if (a == "--token-lifetime") {
            if (!next(v) || !ToInt(v, n) || n <= 0) return Usage("--token-lifetime needs a positive number of seconds");
            options.tokenLifetime = std::chrono::seconds(n);
        } else if (a == "--log-batch-size") {
            if (!next(v) || !ToInt(v, n) || n <= 0) return Usage("--log-batch-size needs a positive number");
            options.logBatchSize = n;
        } else if (a == "--delay-time-send-score") {
            if (!next(v) || !ToInt(v, n) || n <= 0) return Usage("--delay-time-send-score needs a positive number of seconds");
            options.delayTimeSendScore = n;
        } else if (a == "--delay-send-time-play") {
            if (!next(v) || !ToInt(v, n) || n < 0) return Usage("--delay-send-time-play needs seconds (0: none)");
            options.delaySendTimePlay = n;
        } else if (a == "--background-interval") {
            if (!next(v) || !ToInt(v, n) || n <= 0) return Usage("--background-interval needs positive milliseconds");
            options.backgroundInterval = n;
        } else if (a == "--background-interval-max") {
            if (!next(v) || !ToInt(v, n) || n <= 0) return Usage("--background-interval-max needs positive milliseconds");
            options.backgroundIntervalMax = n;
        } else if (a == "--max-events-kept") {
            if (!next(v) || !ToInt(v, n) || n <= 0) return Usage("--max-events-kept needs a positive number");
            // n is at least 1 here, so the cast to an unsigned type cannot wrap to a huge limit.
            options.maxKeptEvents = static_cast<std::size_t>(n);
        } else if (a == "--test-device") {
            if (!next(v) || v.empty()) return Usage("--test-device needs a device id");
            options.testDeviceIds.push_back(v);
        } else if (a == "--quiet") {
            options.logRequests = false;
        } else if (a == "--fault-expired-token") {
            faults.expiredToken = true;
        } else if (a == "--fault-maintenance") {
            std::optional<std::string> message;
            optional(message);
            // Assigning the inner optional fills the outer one in either case: without a text,
            // maintenance is on and its message is none, which asks for the empty body.
            faults.maintenance = message;
        } else if (a == "--fault-error") {
            // The lower bound keeps success and redirect codes out: 302 is refused, 503 is taken.
            if (!next(v) || !ToInt(v, n) || n < 400 || n > 999) return Usage("--fault-error needs a status 400..999");
            faults.errorStatus = n;
            // "--fault-error 503 busy" stores "busy" as the message, whereas in "--fault-error 503
            // --quiet" the message is not touched.
            optional(faults.errorMessage);
        } else if (a == "--fault-undecodable") {
            faults.undecodableBody = true;
        } else if (a == "--fault-delay") {
            if (!next(v) || !ToInt(v, n) || n < 0) return Usage("--fault-delay needs milliseconds");
            faults.delay = std::chrono::milliseconds(n);
        } else if (a == "--fault-close") {
            faults.closeConnection = true;
        } else if (a == "--fault-path") {
            // An empty prefix is let through, unlike an empty folder for --data, since "" means
            // that the faults apply to every path.
            if (!next(v)) return Usage("--fault-path needs a prefix");
            faults.pathPrefix = v;
        } else {
            return Usage("unknown option " + a);
        }
    }

    Backend backend(options);
    // Set before Start, so that even the first request meets the faults asked for; the gift codes
    // below are loaded ahead of Start for the same reason.
    backend.Faults().Set(faults);
    if (options.dataDir) {
        auto path = *options.dataDir / "giftcodes.json";
        // The file is optional: when no text can be read the step is passed over silently, while
        // text that is not a JSON object is logged and the server still starts.
        if (auto text = engine::Files::ReadAll(path)) {
            auto j = engine::JsonParse(*text);
            if (!j || !j->is_object()) {
                engine::Log::Error("jambry-backend: {} is not a JSON object of gift codes; ignored", path.string());
            } else {
                // Entries are judged one by one: {"A": "10 rubies", "B": 5} adds A and passes over
                // B, whose value is not text.
                for (auto it = j->begin(); it != j->end(); ++it)
                    if (it.value().is_string()) backend.AddGiftCode(it.key(), it.value().get<std::string>());
            }
        }
    }
    auto bound = backend.Start(port);
    if (!bound) {
        std::cerr << "jambry-backend: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Printed from BaseUrl and not from port, because port may be the 0 that asks for a free one.
    std::printf("listening on %s\n", backend.BaseUrl().c_str());
    if (auto file = backend.EventsFile()) std::printf("events are appended to %s\n", file->string().c_str());
    else std::printf("no --data folder: events are kept in memory only\n");
    // Output to a pipe or a file is usually held in a buffer; without the flush, a program that
    // waits to read the address could wait until this process ends.
    std::fflush(stdout);

    // The handlers only set quit, and the loop below notices it within about 100 ms. That way Stop
    // runs on the main thread, not inside a signal handler, where hardly any library call is
    // allowed.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    backend.Stop();
    return 0;
}
