#include "engine/Component.h"
#include "engine/GameObject.h"
#include "platform/Http.h"
#include "platform/HttpRequest.h"
#include "tests/platform/PlatformTest.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

using namespace platform;

namespace {

// A loopback port nobody listens on: bound by the kernel's choice, then released.
int UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

// A component whose routine sends a request and waits for it the way game code does.
struct Fetcher : engine::Component {
    std::string url;
    std::optional<HttpResponse> got;
    static engine::Routine Run(Fetcher* self, HttpRequest req) {
        req.Send();
        // Named first: g++ 12 mishandles a capturing lambda made inside the co_await expression.
        auto done = [req] { return req.isDone(); };
        co_await engine::WaitUntil(done);
        self->got = req.response();
    }
    void Start() override { StartRoutine(Run(this, HttpRequest(HttpRequestData::Get(url, {{"X-Test", "routine"}})))); }
};

class HttpTest : public platformtest::PlatformTest {
protected:
    HttpTest() {
        server.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_header("X-Echo", req.get_header_value("X-Test"));
            res.set_content("got " + req.get_header_value("X-Test"), "text/plain");
        });
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            release.wait_for(std::chrono::seconds(20));
            res.set_content("late", "text/plain");
        });
        for (int code : {301, 302, 303, 307, 308}) {
            auto to = [this, code](const httplib::Request&, httplib::Response& res) {
                res.status = code;
                res.set_header("Location", base + "/echo");
            };
            server.Post("/moved" + std::to_string(code), to);
            server.Get("/moved" + std::to_string(code), to);
        }
        server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // Streamed without a length, so only the running count can stop it.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                return sink.write(block.data(), block.size());
            });
        });
        server.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 200; ++i) res.set_header("X-Fill-" + std::to_string(i), std::string(1000, 'h'));
            res.set_content("small", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    ~HttpTest() override {
        releaser.set_value();
        server.stop();
        thread.join();
    }

    httplib::Server server;
    std::promise<void> releaser;
    std::shared_future<void> release = releaser.get_future().share();
    std::atomic<int> hits{0};
    std::thread thread;
    int port = 0;
    std::string base;
};

TEST_F(HttpTest, GetAndPostRoundTripHeadersAndBinaryBodies) {
    HttpResponse get = Http::Perform(HttpRequestData::Get(base + "/echo", {{"X-Test", "hello"}}));
    EXPECT_EQ(get.error, HttpError::None);
    EXPECT_EQ(get.status, 200);
    EXPECT_TRUE(get.ok());
    EXPECT_EQ(get.body, "got hello");
    EXPECT_EQ(get.header("x-echo"), "hello");  // names compare without case
    EXPECT_EQ(get.header("X-Absent"), std::nullopt);

    std::string binary("a\0b\xff\r\nend", 9);
    HttpResponse post =
        Http::Perform(HttpRequestData::Post(base + "/echo", binary, {{"Content-Type", "application/x-msgpack"}}));
    EXPECT_EQ(post.status, 200);
    EXPECT_EQ(post.body, binary);
    EXPECT_EQ(post.header("X-Content-Type"), "application/x-msgpack");

    HttpResponse missing = Http::Perform(HttpRequestData::Get(base + "/missing"));
    EXPECT_EQ(missing.error, HttpError::None);  // a response did arrive
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.body, "nope");
}

// Following a 301/302/303 turns a POST into a body-less GET whose 200 looked like delivery.
TEST_F(HttpTest, APostNeverFollowsARedirectAndItsAnswerIsNoSuccess) {
    for (int code : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(code);
        hits = 0;
        HttpResponse post = Http::Perform(HttpRequestData::Post(base + "/moved" + std::to_string(code), "page"));
        EXPECT_EQ(post.error, HttpError::None);
        EXPECT_EQ(post.status, code);
        EXPECT_FALSE(post.ok());
        EXPECT_EQ(hits, 0) << "the redirect target was called";

        HttpResponse get = Http::Perform(HttpRequestData::Get(base + "/moved" + std::to_string(code), {{"X-Test", "g"}}));
        EXPECT_EQ(get.status, 200);  // a GET still follows
        EXPECT_EQ(get.body, "got g");
    }
}

TEST_F(HttpTest, EveryReplyHasABodyAndAHeaderBound) {
    HttpResponse huge = Http::Perform(HttpRequestData::Get(base + "/huge"));  // the default bound
    EXPECT_EQ(huge.error, HttpError::Other);
    EXPECT_TRUE(huge.bodyTooLarge);
    EXPECT_TRUE(huge.body.empty());

    auto small = HttpRequestData::Get(base + "/echo", {{"X-Test", "abc"}});
    small.maxBodyBytes = 4;
    EXPECT_TRUE(Http::Perform(small).bodyTooLarge);  // "got abc" is 7 bytes

    HttpResponse headers = Http::Perform(HttpRequestData::Get(base + "/headers"));
    EXPECT_EQ(headers.error, HttpError::Other);
    EXPECT_NE(headers.errorMessage.find("headers are over"), std::string::npos) << headers.errorMessage;
}

TEST_F(HttpTest, PolledRequestAndTaskFinishThroughTheFrameLoop) {
    HttpRequest req(HttpRequestData::Get(base + "/echo", {{"X-Test", "polled"}}));
    EXPECT_FALSE(req.isDone());
    EXPECT_TRUE(req.Send());
    EXPECT_FALSE(req.Send());  // once only
    ASSERT_TRUE(FramesUntil([req] { return req.isDone(); }));
    EXPECT_EQ(req.response().body, "got polled");

    std::optional<HttpResponse> got;
    bool onMain = false;
    Http::Send(HttpRequestData::Post(base + "/echo", "task body"), [&](HttpResponse r) {
        onMain = engine::MainThread::IsMainThread();
        got = std::move(r);
    });
    EXPECT_FALSE(got.has_value());  // never answered inside Send
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(got->body, "task body");
}

TEST_F(HttpTest, RoutineWaitsForAPolledRequest) {
    auto* fetcher = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->url = base + "/echo";
    ASSERT_TRUE(FramesUntil([&] { return fetcher->got.has_value(); }));
    EXPECT_EQ(fetcher->got->body, "got routine");
}

TEST_F(HttpTest, TimeOutEndsTheRequestWhileTheServerStillHoldsIt) {
    HttpRequest req(HttpRequestData::Get(base + "/hold", {}, 0.3));
    req.Send();
    EXPECT_FALSE(req.isDone());  // Send hands the wait to the worker pool
    ASSERT_TRUE(FramesUntil([req] { return req.isDone(); }));
    // The handler is still waiting for the release, so only the time-out can have ended it.
    EXPECT_EQ(req.response().error, HttpError::Timeout);
    EXPECT_EQ(req.response().status, 0);
    EXPECT_FALSE(req.response().errorMessage.empty());
}

TEST_F(HttpTest, RefusedConnectionAndOtherFailuresMapToTheirKinds) {
    HttpResponse refused = Http::Perform(HttpRequestData::Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/"));
    EXPECT_EQ(refused.error, HttpError::Connect);
    EXPECT_EQ(refused.status, 0);

    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "not a url", ""}) {
        HttpResponse r = Http::Perform(HttpRequestData::Get(url));
        EXPECT_EQ(r.error, HttpError::Other) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
    // A header that would split the request is refused before anything is sent.
    HttpResponse split = Http::Perform(HttpRequestData::Get(base + "/echo", {{"X-Test", "a\r\nX-Injected: 1"}}));
    EXPECT_EQ(split.error, HttpError::Other);
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(HttpTest, OfflineDeviceFailsAtOnceWithoutTouchingTheNetwork) {
    device->SetReachable(false);
    HttpResponse r = Http::Perform(HttpRequestData::Get(base + "/echo"));
    EXPECT_EQ(r.error, HttpError::NoNetwork);

    HttpRequest req(HttpRequestData::Get(base + "/echo"));
    req.Send();
    EXPECT_TRUE(req.isDone());
    EXPECT_EQ(req.response().error, HttpError::NoNetwork);

    std::optional<HttpResponse> got;
    Http::Send(HttpRequestData::Get(base + "/echo"), [&](HttpResponse x) { got = std::move(x); });
    Frames(1);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->error, HttpError::NoNetwork);
    EXPECT_EQ(hits.load(), 0);

    device->SetReachable(true);
    EXPECT_TRUE(Http::Perform(HttpRequestData::Get(base + "/echo")).ok());
}

TEST_F(HttpTest, FailureLogsNeitherQueryNorCredentials) {
    engine::Log::Capture log;
    std::string url = "http://user:pw-secret@127.0.0.1:" + std::to_string(UnusedPort()) + "/login?token=tok-secret";
    Http::Perform(HttpRequestData::Post(url, "body-secret", {{"Authorization", "Bearer auth-secret"}}));
    EXPECT_TRUE(log.Contains("/login"));
    for (const char* secret : {"pw-secret", "tok-secret", "body-secret", "auth-secret"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

}  // namespace
