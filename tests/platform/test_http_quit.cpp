// Quitting with requests in flight: Http::AbandonAll stops them at once, also one whose name
// look-up hangs (this program's getaddrinfo holds "stuck.invalid" until the test lets it go), so
// stopping the worker pool waits on no network.
#include "engine/MainThread.h"
#include "platform/Http.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/platform/PlatformTest.h"

#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <vector>

namespace {

struct StuckLookups {
    std::mutex mu;
    std::condition_variable cv;
    bool released = false;
    int waiting = 0;
};
StuckLookups& Stuck() {
    static StuckLookups s;
    return s;
}

}  // namespace

// Interposes libc's: curl's resolver thread calls this one.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::strcmp(node, "stuck.invalid") == 0) {
        auto& s = Stuck();
        std::unique_lock lock(s.mu);
        ++s.waiting;
        s.cv.notify_all();
        s.cv.wait_for(lock, std::chrono::seconds(60), [&] { return s.released; });
        --s.waiting;
        return EAI_AGAIN;
    }
    return real(node, service, hints, res);
}

namespace {

using platform::Http;
using platform::HttpError;
using platform::HttpRequestData;
using platform::HttpResponse;

class HttpQuitTest : public platformtest::PlatformTest {
protected:
    HttpQuitTest() {
        server.server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            ++held;
            release.wait_for(std::chrono::seconds(30));
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    ~HttpQuitTest() override {
        Http::Reopen();
        {
            std::lock_guard lock(Stuck().mu);
            Stuck().released = true;
        }
        Stuck().cv.notify_all();
        releaser.set_value();
    }

    std::promise<void> releaser;
    std::shared_future<void> release = releaser.get_future().share();
    std::atomic<int> held{0};
    // Last, so it stops (and its handlers, which wait on release, end) before release goes.
    platformtest::LoopbackServer server;
};

TEST_F(HttpQuitTest, AbandonAllEndsRequestsInFlightAndStoppingTheWorkersWaitsForNone) {
    std::vector<HttpResponse> answers;
    auto keep = [&](HttpResponse r) { answers.push_back(std::move(r)); };
    Http::Send(HttpRequestData::Get(server.base() + "/hold", {}, 60), keep);
    Http::Send(HttpRequestData::Get(server.base() + "/hold", {}, 60), keep);
    Http::Send(HttpRequestData::Get("http://stuck.invalid/", {}, 60), keep);
    ASSERT_TRUE(FramesUntil([&] {
        std::lock_guard lock(Stuck().mu);
        return held == 2 && Stuck().waiting == 1;
    }));

    const auto start = std::chrono::steady_clock::now();
    Http::AbandonAll();
    engine::Background::Shutdown();
    const auto took = std::chrono::steady_clock::now() - start;
    // The server holds its replies for 30 s and the look-up for 60 s: only abandoning ends them.
    EXPECT_LT(took, std::chrono::seconds(10));
    {
        std::lock_guard lock(Stuck().mu);
        EXPECT_EQ(Stuck().waiting, 1) << "the stuck look-up was waited for";
    }

    engine::MainThread::Drain();
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& r : answers) {
        EXPECT_EQ(r.error, HttpError::Other);
        EXPECT_NE(r.errorMessage.find("abandoned"), std::string::npos) << r.errorMessage;
    }
    // Until reopened, a new request fails at once; afterwards requests go out again.
    EXPECT_EQ(Http::Perform(HttpRequestData::Get(server.base() + "/hold", {}, 60)).error, HttpError::Other);
    EXPECT_EQ(held, 2);
    Http::Reopen();
    releaser.set_value();
    releaser = std::promise<void>();  // the fixture's own release has nothing left to free
    EXPECT_TRUE(Http::Perform(HttpRequestData::Get(server.base() + "/hold", {}, 60)).ok());
}

}  // namespace
