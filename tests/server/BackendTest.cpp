// The stand-in back end over real HTTP on loopback: paths, bodies, statuses, tokens and faults.
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/UriEscape.h"
#include "sdk/wire/ConfigResponse.h"
#include "sdk/wire/MessagePackSerializer.h"
#include "sdk/wire/Ticks.h"
#include "server/Backend.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace jambry::backend {
namespace {

using namespace std::chrono_literals;

// The types are sent with requests and compared with the Content-Type of the login reply, so the
// server must answer with exactly this text and no charset suffix.
constexpr const char* kMsgPack = "application/x-msgpack";
constexpr const char* kJsonType = "application/json";
// The unit is a tick of 100 ns counted from 0001-01-01. Taking away 621355968000000000, the ticks
// up to the Unix epoch, and dividing by 10000000 leaves 1704403200 Unix seconds, which is the time
// given here.
constexpr std::int64_t kStart = 638400000000000000LL;  // 2024-01-04 21:20 UTC

// Builds a record the server accepts, so that a test can break one field and know which one caused
// the refusal. Fields not set here keep their defaults. The country code shows up again in the
// leaderboard row of GameAndAdsPaths.
LoginInfo Device(const std::string& deviceId = "device-1") {
    LoginInfo info;
    info.appId = "app-1";
    info.deviceId = deviceId;
    info.version = "1.0.0";
    info.os = 1;
    info.countryCode = "VN";
    return info;
}

// The HTTP client takes its body as a string. Building it from iterators carries the length along,
// so zero bytes inside a MessagePack body survive.
std::string Body(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Gives every test its own server on a free loopback port, a client for it and a clock that moves
// only when the test moves it. A test first changes options_, then calls Start(), which builds the
// Backend from them, then logs in through Token() or Login() and passes the token to Auth() for
// calls that need one. Results are checked twice: in the HTTP reply and in what the Backend says
// it recorded.
class BackendTest : public ::testing::Test {
protected:
    // Sets the two options that tests rely on without setting them: the 60 s lifetime, which
    // TokensAreCheckedAndExpire steps up to, and the device id that makes a login come back with
    // isTest.
    BackendTest() {
        engine::Log::SetConsole(false);
        options_.tokenLifetime = 60s;
        options_.testDeviceIds = {"tester"};
    }
    // Stops the server while the fixture's members still exist. backend_ is null when a test never
    // called Start(), and a test may have stopped the server already, so Stop() has to bear a
    // second call.
    ~BackendTest() override {
        if (backend_) backend_->Stop();
    }

    // Can be called again for a restart, but the caller must Stop() first: the new Backend is
    // constructed before the assignment destroys the old one. The method returns void because
    // ASSERT_TRUE needs that to leave it.
    void Start() {
        backend_ = std::make_unique<Backend>(options_);
        // The clock is set before the server starts, so the first request already sees the test's
        // time. The lambda holds this, so the Backend must not outlive the fixture.
        backend_->SetClock([this] { return now_.load(); });
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The port really taken comes back in the result.
        auto port = backend_->Start(0);
        ASSERT_TRUE(port);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", *port);
        // Bounds the wait for a reply to 5 s, so a server that hangs makes the call fail and does
        // not block the whole run.
        client_->set_read_timeout(5, 0);
    }

    httplib::Headers Auth(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

    // Logs in and returns the decoded reply.
    LoginResponse Login(const LoginInfo& info = Device()) {
        auto res = client_->Post("/api/auth/sdk/login", Body(MessagePackSerializer::Serialize(info)), kMsgPack);
        EXPECT_TRUE(res);
        // A function that returns a value cannot use ASSERT_TRUE, so the failure is recorded above
        // and an empty reply is returned here, before res is dereferenced.
        if (!res) return {};
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Type"), kMsgPack);
        auto r = MessagePackSerializer::Deserialize<LoginResponse>(res->body);
        EXPECT_TRUE(r);
        return r.value_or(LoginResponse{});
    }

    // Performs a whole login as device-1 each time. The call therefore adds a record to Logins()
    // and issues a new token, which matters where a test counts logins.
    std::string Token() { return Login().accessToken; }

    // Returns the Message text of a JSON error body, or an empty string when the body is not JSON,
    // not an object or has no such key. The caller must have checked that res holds a response,
    // since it is dereferenced at once.
    static std::string MessageOf(const httplib::Result& res) {
        std::string m;
        if (auto j = engine::JsonParse(res->body); j && j->is_object() && j->contains("Message")) m = (*j)["Message"];
        return m;
    }

    // Read when Start() builds the Backend, so a test makes its changes before that call.
    BackendOptions options_;
    // Atomic because the server's threads read it through the clock while the test thread advances
    // it. It is declared before backend_, and members are destroyed in reverse order, so it
    // outlives the server that reads it.
    std::atomic<std::int64_t> now_{kStart};
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(BackendTest, ListensOnLoopbackAndStops) {
    Start();
    EXPECT_TRUE(backend_->IsRunning());
    EXPECT_EQ(backend_->BaseUrl(), "http://127.0.0.1:" + std::to_string(backend_->Port()));
    backend_->Stop();
    EXPECT_FALSE(backend_->IsRunning());
    // A Result without a response converts to false. That is what is expected here, as nothing
    // listens on the port any more.
    EXPECT_FALSE(client_->Get("/api/time/utctime"));
}

// Starting on a port in use must give an empty result and leave the object stopped. Stop() on a
// server that never ran must also be harmless, and the first server must go on answering.
TEST_F(BackendTest, ABusyPortIsReportedNotFatal) {
    Start();
    Backend second(options_);
    EXPECT_FALSE(second.Start(backend_->Port()));
    EXPECT_FALSE(second.IsRunning());
    second.Stop();
    EXPECT_EQ(client_->Get("/api/time/utctime")->status, 200);
}

TEST_F(BackendTest, LoginIssuesTokensAndKnowsItsUsers) {
    Start();
    const auto info = Device();
    auto first = Login(info);
    EXPECT_FALSE(first.accessToken.empty());
    // The token travels after "Bearer " in a header, so a space inside it would make the header
    // ambiguous.
    EXPECT_EQ(first.accessToken.find(' '), std::string::npos);
    EXPECT_TRUE(first.isNew);
    EXPECT_FALSE(first.isTest);
    EXPECT_TRUE(first.allowTracking);
    EXPECT_EQ(first.utcTime, kStart);
    EXPECT_EQ(first.createdAt, kStart);
    EXPECT_EQ(first.logBatchSize, 10);
    EXPECT_EQ(first.delayTimeSendScore, 20);
    EXPECT_EQ(first.delaySendTimePlay, 0);

    // Moving the clock by 5 s separates the two times in the reply: utcTime follows the clock,
    // while createdAt stays at the first login of the device.
    now_ += 5 * Ticks::kPerSecond;
    auto again = Login();
    EXPECT_FALSE(again.isNew);
    EXPECT_EQ(again.userId, first.userId);
    // A second login keeps the user id but issues another token.
    EXPECT_NE(again.accessToken, first.accessToken);
    EXPECT_EQ(again.utcTime, kStart + 5 * Ticks::kPerSecond);
    EXPECT_EQ(again.createdAt, kStart);

    auto other = Login(Device("tester"));
    EXPECT_NE(other.userId, first.userId);
    EXPECT_TRUE(other.isTest);

    // The JSON-road path takes the same record.
    auto res = client_->Post("/api/auth/login", engine::ToJsonText(Device()), kJsonType);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The reply is MessagePack on this path too, although the request was JSON.
    EXPECT_TRUE(MessagePackSerializer::Deserialize<LoginResponse>(res->body));
    // Four logins arrived in this order: info, the default device, "tester" and the JSON one.
    // Index 0 is therefore the first record and index 2 the tester.
    ASSERT_EQ(backend_->Logins().size(), 4u);
    EXPECT_TRUE(backend_->Logins()[0] == info);  // the record as sent, all 18 fields
    EXPECT_EQ(backend_->Logins()[2].deviceId, "tester");
}

// Each case must be refused with 400 and a readable message, and leave no trace in Logins(). The
// last login shows that the refusals did not harm the server.
TEST_F(BackendTest, LoginRefusesBadBodies) {
    Start();
    LoginInfo noDevice = Device("");
    LoginInfo badOs = Device();
    badOs.os = 9;
    struct Case {
        const char* name;
        std::string body;
        const char* type;
    };
    // The cases go from bytes that cannot be decoded to values that decode but do not fit. 0xc1 is
    // a lead byte MessagePack never uses, 0xc0 is a valid nil, and a packed string is valid but
    // not a record. The last two MessagePack bodies are proper records with an empty device id and
    // with platform 9.
    for (const auto& c : std::vector<Case>{
             {"empty", "", kMsgPack},
             {"garbage", "\xc1\x00\xff", kMsgPack},
             {"not a record", Body(MessagePackSerializer::Serialize(std::string("hello"))), kMsgPack},
             {"nil", "\xc0", kMsgPack},
             {"missing device id", Body(MessagePackSerializer::Serialize(noDevice)), kMsgPack},
             {"unknown platform", Body(MessagePackSerializer::Serialize(badOs)), kMsgPack},
             {"json that is not a record", "[1,2]", kJsonType},
         }) {
        auto res = client_->Post("/api/auth/sdk/login", c.body, c.type);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, 400) << c.name;
        EXPECT_FALSE(MessageOf(res).empty()) << c.name;
    }
    EXPECT_TRUE(backend_->Logins().empty());
    EXPECT_FALSE(Token().empty());  // still serving
}

TEST_F(BackendTest, ConfigurationPointsEveryServiceHere) {
    // Set before Start() to show that the option reaches the reply. The maximum checked further
    // down is left alone and keeps its own value of 10000.
    options_.backgroundInterval = 3000;
    Start();
    auto res = client_->Get("/api/config?appId=app-1&deviceId=d%201&platform=1");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    ConfigResponse c;
    ASSERT_TRUE(engine::FromJsonText(res->body, c));
    EXPECT_EQ(c.environment, Environment::Production);
    ASSERT_TRUE(c.domains);
    // Goes through pointers to the seven domain fields, so one check covers them all without
    // copying the strings. Each must hold the address with the port chosen at start.
    for (const auto* d : {&c.domains->game, &c.domains->varkelProd, &c.domains->varkelDev, &c.domains->sso,
                          &c.domains->ads, &c.domains->varkelAnalytic, &c.domains->varkelSessionTime})
        EXPECT_EQ(*d, backend_->BaseUrl());
    EXPECT_EQ(c.backgroundInterval, 3000);
    EXPECT_EQ(c.backgroundIntervalMax, 10000);
    // The query value is kept decoded: d%201 was sent and "d 1" is recorded. This is checked
    // before the next calls, because back() means the latest request.
    EXPECT_EQ(backend_->Requests().back().query.at("deviceId"), "d 1");

    // In turn: no appId, a platform number that is not known, a platform that is not a number, and
    // no platform.
    for (const char* bad : {"/api/config?deviceId=d&platform=1", "/api/config?appId=a&platform=7",
                            "/api/config?appId=a&platform=x", "/api/config?appId=a"}) {
        auto r = client_->Get(bad);
        ASSERT_TRUE(r) << bad;
        EXPECT_EQ(r->status, 400) << bad;
    }
}

TEST_F(BackendTest, EventPagesAreKeptInOrderAndAppendedToTheFile) {
    testsupport::TempDir folder;
    options_.dataDir = folder.path();
    Start();
    auto token = Token();
    EventItem a("level_start", std::vector<Parameter>{{"level", "1"}});
    // An event without a parameter list differs from one with an empty list. It must reach the
    // file as null, which the check of lines[1] covers.
    EventItem b("level_end", std::nullopt);
    // The nil entry in the middle must be skipped without refusing the page, so this page yields
    // the two events a and b.
    std::vector<std::optional<EventItem>> page{a, std::nullopt, b};
    auto res = client_->Post("/api/analytic/log/event/batch", Auth(token), Body(MessagePackSerializer::Serialize(page)), kMsgPack);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto json = client_->Post("/api/analytic/log/eventbatch", Auth(token), engine::ToJsonText(std::vector<EventItem>{a}), kJsonType);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 200);

    // Two events from the first page and one from the JSON page, in order of arrival. The batch
    // count goes by pages and is therefore 2, while the file has one line for each of the 3
    // events.
    EXPECT_EQ(backend_->Events(), (std::vector<EventItem>{a, b, a}));
    EXPECT_EQ(backend_->EventBatchCount(), 2u);
    ASSERT_TRUE(backend_->EventsFile());
    std::ifstream in(*backend_->EventsFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"eventName":"level_start","parameters":[{"name":"level","value":"1"}]})");
    EXPECT_EQ(lines[1], R"({"eventName":"level_end","parameters":null})");

    // An empty body, a byte MessagePack does not use, and a well-formed array of the two integers
    // 1 and 2, whose elements are not events.
    for (const std::string& body : {std::string(), std::string("\xc1"), std::string("\x92\x01\x02")}) {
        auto bad = client_->Post("/api/analytic/log/event/batch", Auth(token), body, kMsgPack);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->status, 400);
    }
    // A single JSON object is refused because the path takes an array, even when the object looks
    // like an event.
    auto badJson = client_->Post("/api/analytic/log/eventbatch", Auth(token), R"({"eventName":"x"})", kJsonType);
    ASSERT_TRUE(badJson);
    EXPECT_EQ(badJson->status, 400);
    // The refused pages added nothing: the count is still the 3 from before.
    EXPECT_EQ(backend_->Events().size(), 3u);
}

TEST_F(BackendTest, APageWhoseBatchIdIsStoredIsDroppedAlsoAfterARestart) {
    testsupport::TempDir folder;
    options_.dataDir = folder.path();
    // Small enough that the nine pages stored below overflow the memory, while the file must still
    // receive all of them.
    options_.maxKeptEvents = 4;
    Start();
    auto token = Token();
    // Sends a page of one event and returns the status, or -1 when no response came. An empty id
    // means that no BatchId header is sent at all.
    auto post = [&](const std::string& id, const std::string& name) {
        auto headers = Auth(token);
        if (!id.empty()) headers.emplace("BatchId", id);
        std::vector<EventItem> page{EventItem(name)};
        auto res = client_->Post("/api/analytic/log/event/batch", headers, Body(MessagePackSerializer::Serialize(page)), kMsgPack);
        return res ? res->status : -1;
    };
    EXPECT_EQ(post("b1", "first"), 200);
    EXPECT_EQ(post("b1", "first"), 200);  // answered as delivered, not stored again
    EXPECT_EQ(post("", "no-id"), 200);
    EXPECT_EQ(post("", "no-id"), 200);    // without an id every page is stored
    // Of the four posts, b1 counts once and the two without an id count separately, which gives 3
    // events and 3 batches. The repeated b1 is the 1 duplicate.
    EXPECT_EQ(backend_->Events().size(), 3u);
    EXPECT_EQ(backend_->EventBatchCount(), 3u);
    EXPECT_EQ(backend_->DuplicateBatchCount(), 1u);
    // Three ids that must be refused: one of 65 characters, one with a space and one with dots and
    // a slash.
    for (const std::string& bad : {std::string(65, 'a'), std::string("a b"), std::string("../x")}) EXPECT_EQ(post(bad, "x"), 400) << bad;

    // The memory keeps only the latest events; the file keeps them all.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(post("m" + std::to_string(i), "e" + std::to_string(i)), 200);
    // An upper bound and not an exact count, so the server may trim to fewer than the limit. The
    // next check makes sure that the newest event is among those kept.
    EXPECT_LE(backend_->Events().size(), 4u);
    EXPECT_EQ(backend_->Events().back().eventName, "e5");
    std::ifstream in(*backend_->EventsFile());
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // Three events from before the loop and six from it. Neither the duplicate nor the refused
    // pages wrote a line.
    EXPECT_EQ(lines, 9);

    // Ids stored before a restart are still known.
    backend_->Stop();
    // The new Backend counts from zero but uses the same folder. So 0 batches and 1 duplicate
    // after posting b1 show that the id was read back from there.
    Start();
    token = Token();
    EXPECT_EQ(post("b1", "first"), 200);
    EXPECT_EQ(backend_->EventBatchCount(), 0u);
    EXPECT_EQ(backend_->DuplicateBatchCount(), 1u);
}

TEST_F(BackendTest, TheAdminPathSetsFaultsWhileItRuns) {
    Start();
    // The prefix keeps the fault away from /admin/faults itself, so the calls below can still read
    // and change the settings.
    auto set = client_->Post("/admin/faults", R"({"errorStatus": 503, "errorMessage": "busy", "pathPrefix": "/api/time"})", kJsonType);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    auto time = client_->Get("/api/time/utctime");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 503);
    EXPECT_EQ(MessageOf(time), "busy");
    auto shown = client_->Get("/admin/faults");
    ASSERT_TRUE(shown);
    auto j = engine::JsonParse(shown->body);
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["errorStatus"], 503);
    EXPECT_EQ((*j)["pathPrefix"], "/api/time");
    // In turn: not an object, a negative delay, a status that is no error, an unknown key, and
    // JSON that is cut short.
    for (const char* bad : {"[]", R"({"delayMs": -1})", R"({"errorStatus": 200})", R"({"unknown": true})", "{"}) {
        auto r = client_->Post("/admin/faults", bad, kJsonType);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << bad;
    }
    EXPECT_EQ(backend_->Faults().Get().errorStatus, 503);  // a refused change changes nothing
    // An empty object resets the settings: the error status is not named in it, yet the time call
    // that follows is answered 200 again.
    auto cleared = client_->Post("/admin/faults", "{}", kJsonType);
    ASSERT_TRUE(cleared);
    time = client_->Get("/api/time/utctime");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
}

TEST_F(BackendTest, TokensAreCheckedAndExpire) {
    Start();
    auto token = Token();
    auto page = Body(MessagePackSerializer::Serialize(EventPage{EventItem("e")}));
    struct Case {
        const char* name;
        httplib::Headers headers;
    };
    // The last two cases use a token that is valid, so it is the missing Bearer scheme that gets
    // them refused.
    for (const auto& c : std::vector<Case>{{"no header", {}},
                                           {"unknown token", Auth("nope")},
                                           {"wrong scheme", {{"Authorization", "Basic " + token}}},
                                           {"bare token", {{"Authorization", token}}}}) {
        auto res = client_->Post("/api/analytic/log/event/batch", c.headers, page, kMsgPack);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, 401) << c.name;
    }
    auto ok = client_->Post("/api/analytic/log/event/batch", Auth(token), page, kMsgPack);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);

    // Tests the edge of the lifetime. At an age of 59 s the token works, and at exactly 60 s it is
    // refused. The successful call at 59 s did not extend it.
    now_ += 59 * Ticks::kPerSecond;
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(token))->status, 200);
    now_ += 1 * Ticks::kPerSecond;  // the lifetime is 60 s
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(token))->status, 401);
    auto fresh = Token();
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(fresh))->status, 200);
    // Ends a token whose time has not run out, so the 401 that follows does not come from the
    // clock.
    backend_->ExpireAllTokens();
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(fresh))->status, 401);
    // Calls without a token requirement keep working.
    EXPECT_EQ(client_->Get("/api/time/utctime")->status, 200);
}

TEST_F(BackendTest, SessionTimeReports) {
    Start();
    auto token = Token();
    auto res = client_->Get("/api/analytic/log/sessiontime?duration=75&isFirstSessionTime=True", Auth(token));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    ASSERT_EQ(backend_->SessionTimes().size(), 1u);
    EXPECT_EQ(backend_->SessionTimes()[0].duration, 75);
    EXPECT_TRUE(backend_->SessionTimes()[0].isFirstSessionTime);
    // The numbers and flags must match in full: an empty or negative duration, digits followed by
    // letters, a flag other than True or False and a missing flag are all refused, and none of
    // them is recorded.
    for (const char* bad : {"duration=&isFirstSessionTime=True", "duration=-1&isFirstSessionTime=False",
                            "duration=12abc&isFirstSessionTime=False", "duration=5&isFirstSessionTime=yes",
                            "duration=5"}) {
        auto r = client_->Get(std::string("/api/analytic/log/sessiontime?") + bad, Auth(token));
        ASSERT_TRUE(r) << bad;
        EXPECT_EQ(r->status, 400) << bad;
    }
    EXPECT_EQ(backend_->SessionTimes().size(), 1u);
}

TEST_F(BackendTest, FaultSwitchesAnswerAsTheClientExpects) {
    Start();
    auto token = Token();
    auto& faults = backend_->Faults();

    // The switch answers 401 for a token that is still good. Once it is off the same token works
    // again, so the token itself was not dropped.
    faults.SetExpiredToken(true);
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(token))->status, 401);
    EXPECT_FALSE(Login().accessToken.empty());  // sign-on needs no token
    faults.SetExpiredToken(false);
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(token))->status, 200);

    faults.SetMaintenance(std::string("Back at 10:00"));
    auto m = client_->Get("/api/time/utctime");
    ASSERT_TRUE(m) << httplib::to_string(m.error());
    // 600 lies outside the standard HTTP status range, so both the server and the client library
    // have to pass it through unchanged.
    EXPECT_EQ(m->status, 600);
    EXPECT_EQ(MessageOf(m), "Back at 10:00");
    // Passing nullopt does not end the maintenance. It stays on and answers with an empty body,
    // and only ClearMaintenance() ends it. SetErrorStatus and ClearErrorStatus below divide the
    // work in the same way.
    faults.SetMaintenance(std::nullopt);
    auto empty = client_->Post("/api/auth/sdk/login", Body(MessagePackSerializer::Serialize(Device())), kMsgPack);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 600);
    EXPECT_TRUE(empty->body.empty());
    faults.ClearMaintenance();

    faults.SetErrorStatus(503, std::string("Busy"));
    auto e = client_->Get("/api/ads/config", Auth(token));
    EXPECT_EQ(e->status, 503);
    EXPECT_EQ(MessageOf(e), "Busy");
    faults.SetErrorStatus(418, std::nullopt);
    auto e2 = client_->Get("/api/ads/config", Auth(token));
    EXPECT_EQ(e2->status, 418);
    EXPECT_TRUE(e2->body.empty());
    faults.ClearErrorStatus();

    // The status stays 200 while the body cannot be decoded, which is tried for a MessagePack
    // reply and for a JSON one.
    faults.SetUndecodableBody(true);
    auto u = client_->Post("/api/auth/sdk/login", Body(MessagePackSerializer::Serialize(Device())), kMsgPack);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->status, 200);
    EXPECT_FALSE(MessagePackSerializer::Deserialize<LoginResponse>(u->body));
    ConfigResponse c;
    EXPECT_FALSE(engine::FromJsonText(client_->Get("/api/config?appId=a&platform=1")->body, c));
    faults.SetUndecodableBody(false);

    // Faults can be kept to one service.
    faults.SetPathPrefix("/api/analytic");
    // With the prefix already set, the error hits the event path but not /api/ads/config.
    faults.SetErrorStatus(500, std::string("down"));
    EXPECT_EQ(client_->Get("/api/ads/config", Auth(token))->status, 200);
    auto page = Body(MessagePackSerializer::Serialize(EventPage{EventItem("e")}));
    EXPECT_EQ(client_->Post("/api/analytic/log/event/batch", Auth(token), page, kMsgPack)->status, 500);
    // Clear() lifts the status and everything else set above, so the same page with the same token
    // is accepted now.
    faults.Clear();
    EXPECT_EQ(client_->Post("/api/analytic/log/event/batch", Auth(token), page, kMsgPack)->status, 200);
}

TEST_F(BackendTest, DelayAndClosedConnectionFailTheTransfer) {
    Start();
    backend_->Faults().SetDelay(400ms);
    // A separate client with a 100 ms limit is needed, because client_ waits 5 s and would simply
    // receive the reply after 400 ms.
    httplib::Client impatient("127.0.0.1", backend_->Port());
    impatient.set_read_timeout(0, 100000);  // 100 ms
    auto late = impatient.Get("/api/time/utctime");
    EXPECT_FALSE(late);
    EXPECT_EQ(late.error(), httplib::Error::Read);
    backend_->Faults().SetDelay(0ms);

    backend_->Faults().SetCloseConnection(true);
    auto dropped = client_->Get("/api/time/utctime");
    // How a dropped connection looks to the client may vary, so the check rules out only one
    // outcome: a complete 200 with a body.
    EXPECT_FALSE(dropped && dropped->status == 200 && !dropped->body.empty());
    backend_->Faults().SetCloseConnection(false);
    auto fine = client_->Get("/api/time/utctime");
    ASSERT_TRUE(fine);
    // A full reply with the right body shows that neither fault left anything behind.
    EXPECT_EQ(fine->body, std::to_string(kStart));
}

TEST_F(BackendTest, StopEndsAPendingDelayedReply) {
    Start();
    backend_->Faults().SetDelay(60s);
    // The port is copied into the lambda so that the thread does not touch backend_ while the main
    // thread stops it.
    std::thread waiting([port = backend_->Port()] {
        httplib::Client c("127.0.0.1", port);
        // Longer than the 60 s delay, so the client's own timeout cannot be what ends the wait.
        c.set_read_timeout(120, 0);
        (void)c.Get("/api/time/utctime");
    });
    // Gives the request time to reach the server, so that Stop() meets a reply that is already
    // being delayed.
    std::this_thread::sleep_for(100ms);
    backend_->Stop();  // returns without waiting out the delay
    waiting.join();
    EXPECT_FALSE(backend_->IsRunning());
}

TEST_F(BackendTest, MainServicePaths) {
    Start();
    auto token = Token();
    auto h = Auth(token);

    auto set = client_->Post("/api/user/set", h, R"({"name":"Ann","scene":"MainMenu","level":3})", kJsonType);
    EXPECT_EQ(set->status, 200);
    EXPECT_EQ(client_->Post("/api/user/set", h, "[1]", kJsonType)->status, 400);
    // %2C is an encoded comma, so two fields are asked for. The stored "scene" was not asked for
    // and must be absent from the data.
    auto props = client_->Get("/api/user/properties?fields=name%2Clevel", h);
    ASSERT_EQ(props->status, 200);
    auto pj = engine::JsonParse(props->body);
    ASSERT_TRUE(pj);
    EXPECT_EQ(engine::JsonDump((*pj)["data"]), R"({"name":"Ann","level":3})");
    EXPECT_EQ((*pj)["iapCount"], 0);
    // The lookup goes by device id, and the text returned has the properties in the order they
    // were sent.
    EXPECT_EQ(*backend_->UserPropertiesOf("device-1"), R"({"name":"Ann","scene":"MainMenu","level":3})");

    // The channel is required, while an empty userClassify is accepted. The next call leaves the
    // channel out and is refused.
    EXPECT_EQ(client_->Get("/api/user/update/install-channel?installChannel=store&userClassify=", h)->status, 200);
    EXPECT_EQ(client_->Get("/api/user/update/install-channel?userClassify=x", h)->status, 400);

    EXPECT_EQ(client_->Get("/api/user/notification/claim/n-1", h)->body, "{}");
    // The reply has one empty object for each id in the request, so two ids give two. An id that
    // is not a string makes the whole request fail.
    EXPECT_EQ(client_->Post("/api/user/notification/claims", h, R"(["a","b"])", kJsonType)->body, "[{},{}]");
    EXPECT_EQ(client_->Post("/api/user/notification/claims", h, R"([1])", kJsonType)->status, 400);

    auto ticks = client_->Get("/api/time/utctime");
    EXPECT_EQ(ticks->body, std::to_string(kStart));
    // With no data folder there is no update to offer, and that is expressed by an empty body.
    // These app calls are made without a token.
    EXPECT_EQ(client_->Post("/api/app/getUpdate", R"({"appId":"a","os":1,"version":"1","lang":"en","sdkVersion":"1"})", kJsonType)->body, "");
    EXPECT_EQ(client_->Post("/api/app/getUpdate", "nope", kJsonType)->status, 400);
    SDKVersion v;
    v.varkelSdk = "1.2.3.9";
    EXPECT_EQ(client_->Post("/api/app/setSDKVersion", engine::ToJsonText(v), kJsonType)->body, "1");
    ASSERT_EQ(backend_->SdkVersions().size(), 1u);
    EXPECT_EQ(backend_->SdkVersions()[0], v);
    EXPECT_EQ(client_->Post("/api/app/setSDKVersion", "", kJsonType)->status, 400);
    // The same request is sent with and without the token, so the 401 can only come from the
    // missing header.
    EXPECT_EQ(client_->Post("/api/tester/check/appinfo", h, R"({"packageName":"p"})", kJsonType)->status, 200);
    EXPECT_EQ(client_->Post("/api/tester/check/appinfo", R"({"packageName":"p"})", kJsonType)->status, 401);
}

TEST_F(BackendTest, GiftCodesRedeemOncePerUser) {
    options_.logRequests = true;
    // Created before Start() so that the capture also covers the first requests, the logins among
    // them.
    engine::Log::Capture log;
    Start();
    backend_->AddGiftCode("WELCOME", R"({"gold":100})");
    // A code with a slash and a space. It must be escaped in the URL, or the slash would split it
    // into two path segments, and the server must turn it back before the lookup.
    backend_->AddGiftCode("a/b c", "odd");
    auto h = Auth(Token());
    // Asks for one code as the first user and returns the parsed reply by value, since the
    // response it came from is gone when the lambda returns.
    auto read = [&](const std::string& code) {
        auto res = client_->Get("/api/giftcode/sdk/check/" + platform::UriEscape::Escape(code), h);
        EXPECT_EQ(res->status, 200);
        return *engine::JsonParse(res->body);
    };
    auto ok = read("WELCOME");
    EXPECT_EQ(ok["code"], 0);
    // The gift comes back as a string holding the text given to AddGiftCode, not as a nested
    // object. This is why "odd", which is not JSON, works as well.
    EXPECT_EQ(ok["result"]["gift"], R"({"gold":100})");
    auto again = read("WELCOME");
    EXPECT_EQ(again["code"], 1);
    EXPECT_EQ(again["result"]["message"], "This giftcode out of quota");
    EXPECT_EQ(read("NOPE")["code"], 1);
    EXPECT_EQ(read("a/b c")["result"]["gift"], "odd");
    auto otherUser = Auth(Login(Device("device-2")).accessToken);
    // A code is used up per user: the second device gets the same successful answer that the first
    // user got before.
    EXPECT_EQ(*engine::JsonParse(client_->Get("/api/giftcode/sdk/check/WELCOME", otherUser)->body), ok);
    // The request log names the path but neither the codes nor the tokens.
    EXPECT_TRUE(log.Contains("GET /api/giftcode/sdk/check/*** -> 200"));
    EXPECT_FALSE(log.Contains("WELCOME"));
    // The header value is "Bearer " plus the token, and substr(7) cuts off those seven characters
    // to leave the token alone.
    EXPECT_FALSE(log.Contains(otherUser.begin()->second.substr(7)));
}

TEST_F(BackendTest, GameAndAdsPaths) {
    Start();
    auto h = Auth(Token());
    struct Case {
        const char* method;
        std::string path;
        std::string body;
        int status;
        std::string reply;  // "*" for any
    };
    // Run without a data folder, these show the answers when no event or campaign is set up. The
    // rows run in order on one server, and the accepted score of 42 is what the leaderboard check
    // after the loop reads.
    for (const auto& c : std::vector<Case>{
             {"GET", "/api/sdk/ranking/events?rankingType=2&triggerPoint=level_5", "", 200, ""},
             {"GET", "/api/sdk/ranking/events?rankingType=1&ratingPoint=12", "", 200, "[]"},
             {"GET", "/api/sdk/ranking/events?rankingType=3", "", 400, "*"},
             {"GET", "/api/sdk/ranking/events?rankingType=1&ratingPoint=abc", "", 400, "*"},
             {"POST", "/api/sdk/ranking/updatescore?rankingType=2", R"({"eventId":"e1","score":5})", 404, "*"},
             {"POST", "/api/sdk/ranking/updatescore?rankingType=2", R"({"eventId":1})", 400, "*"},
             {"GET", "/api/sdk/ranking/finishes?rankingType=1", "", 200, "[]"},
             {"GET", "/api/sdk/ranking/claim/e1?rankingType=2", "", 200, "0"},
             {"POST", "/api/sdk/ranking/leaderboard/e1?score=10&rankingType=1", "", 404, "*"},
             {"POST", "/api/sdk/ranking/leaderboard/e1?score=ten&rankingType=1", "", 400, "*"},
             {"POST", "/api/leaderboard/update", R"({"score":42})", 200, "1"},
             {"POST", "/api/leaderboard/update", R"({"score":"42"})", 400, "*"},
             {"GET", "/api/ads/config", "", 200, R"({"fileLimitCount":60,"enableFirstRequestAds":true})"},
             {"GET", "/api/ads/load?type=1", "", 200, ""},
             {"GET", "/api/ads/load", "", 400, "*"},
             {"POST", "/api/ads/interact", R"({"campId":"c","act":1,"type":1})", 200, "1"},
             {"GET", "/api/ads/getAdSource?type=2", "", 200, "1"},
             {"GET", "/api/nowhere", "", 404, "*"},
         }) {
        auto res = std::string(c.method) == "GET" ? client_->Get(c.path, h) : client_->Post(c.path, h, c.body, kJsonType);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        if (c.reply != "*") {
            EXPECT_EQ(res->body, c.reply) << c.path;
        }
        // Every refusal in the table must carry a message for the caller, also where the row
        // accepts any body.
        if (c.status >= 400) {
            EXPECT_FALSE(MessageOf(res).empty()) << c.path;
        }
    }
    auto board = client_->Get("/api/leaderboard/global", h);
    ASSERT_EQ(board->status, 200);
    auto j = *engine::JsonParse(board->body);
    EXPECT_EQ(j["score"], 42);
    EXPECT_EQ(j["rank"], 1);
    ASSERT_EQ(j["leaderboard"].size(), 1u);
    // VN is the country code from Device() and 42 is the score accepted in the loop. The later row
    // with "42" as a string was refused and changed nothing.
    EXPECT_EQ(j["leaderboard"][0], "VN|VN|u1|||42|0");
}

TEST_F(BackendTest, TheCatalogOfTheDataFolderIsServed) {
    testsupport::TempDir folder;
    options_.dataDir = folder.path();
    // The whole folder is laid out before Start(). Each ofstream is a temporary that closes at the
    // end of its statement, so the files are complete by then. secret.txt is placed outside media
    // for the path checks below.
    std::filesystem::create_directories(folder.path() / "media");
    std::ofstream(folder.path() / "media" / "pic.png", std::ios::binary) << "PNGDATA";
    std::ofstream(folder.path() / "secret.txt") << "no";
    std::ofstream(folder.path() / "catalog.json") << R"({
        "rankingEvents": [{"id": "p1", "rankingType": 2, "triggerPoint": "level_5", "eventName": "Sprint",
                           "rewards": [{"topRange": "1|3", "reward": "gold"}]},
                          {"id": "t1", "rankingType": 1, "minRatingPoint": 10},
                          {"id": "done", "rankingType": 1, "finished": true}],
        "campaigns": [{"id": "c1", "ads": [{"type": 5, "url": "/media/pic.png", "name": "pic.png", "installLink": "https://example.com/app"}]}],
        "fileLimitCount": 7, "adSources": {"5": 0},
        "appUpdate": {"forceUpdate": 1, "version": "2.0.0", "message": "new", "link": "https://example.com/app"},
        "giftCodes": {"HELLO": "{\"ruby\":5}"}})";
    Start();
    auto h = Auth(Token());
    auto get = [&](const std::string& path) { return client_->Get(path, h); };
    auto event = engine::JsonParse(get("/api/sdk/ranking/events?rankingType=2&triggerPoint=level_5")->body);
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)["id"], "p1");
    EXPECT_EQ((*event)["rewards"][0]["topRange"], "1|3");
    // Only t1 is listed: p1 is of the other type and "done" is finished. t1 asks for at least 10
    // rating points, so 12 finds it and 9 gives an empty list.
    EXPECT_EQ(engine::JsonParse(get("/api/sdk/ranking/events?rankingType=1&ratingPoint=12")->body)->size(), 1u);
    EXPECT_EQ(get("/api/sdk/ranking/events?rankingType=1&ratingPoint=9")->body, "[]");
    EXPECT_EQ(client_->Post("/api/sdk/ranking/updatescore?rankingType=2", h, R"({"eventId":"p1","score":5})", kJsonType)->body, "1");
    auto board = engine::JsonParse(client_->Post("/api/sdk/ranking/leaderboard/t1?score=10&rankingType=1", h, "", kJsonType)->body);
    ASSERT_TRUE(board);
    // The score of 10 posted in this very call is already in the board that the call returns.
    EXPECT_EQ((*board)[0], "u1|||10|1");
    EXPECT_EQ(get("/api/sdk/ranking/claim/done?rankingType=1")->body, "0");  // never scored in it

    auto campaign = engine::JsonParse(get("/api/ads/load?type=5")->body);
    ASSERT_TRUE(campaign);
    // The catalog gives the address as a bare path. The server puts its own base URL in front,
    // which it cannot know before the port is chosen.
    EXPECT_EQ((*campaign)["ads"][0]["url"], backend_->BaseUrl() + "/media/pic.png");
    EXPECT_EQ(get("/api/ads/load?type=6")->body, "");
    // Type 5 is set to 0 in the catalog. Type 4 is not listed there and gets the default of 1.
    EXPECT_EQ(get("/api/ads/getAdSource?type=5")->body, "0");
    EXPECT_EQ(get("/api/ads/getAdSource?type=4")->body, "1");
    EXPECT_EQ(engine::JsonParse(get("/api/ads/config")->body)->at("fileLimitCount"), 7);
    auto media = client_->Get("/media/pic.png");
    ASSERT_TRUE(media);
    EXPECT_EQ(media->body, "PNGDATA");
    EXPECT_EQ(media->get_header_value("Content-Type"), "image/png");
    // In turn: an encoded slash that would lead up to secret.txt, a name starting with a dot, a
    // file that does not exist, and an encoded "..". Each is answered 404 like any missing file.
    for (const char* bad : {"/media/..%2Fsecret.txt", "/media/.hidden", "/media/missing.png", "/media/%2E%2E"})
        EXPECT_EQ(client_->Get(bad)->status, 404) << bad;

    // The catalog offers version 2.0.0. An app that already has it gets an empty body, and one on
    // 1.0.0 gets the update record.
    EXPECT_EQ(client_->Post("/api/app/getUpdate", R"({"version":"2.0.0"})", kJsonType)->body, "");
    auto update = engine::JsonParse(client_->Post("/api/app/getUpdate", R"({"version":"1.0.0"})", kJsonType)->body);
    ASSERT_TRUE(update);
    EXPECT_EQ((*update)["forceUpdate"], 1);
    EXPECT_EQ(engine::JsonParse(get("/api/giftcode/sdk/check/HELLO")->body)->at("code"), 0);
}

// A catalog that is not valid JSON must make Start() fail, so the server does not run with
// settings other than those in the folder. The test uses its own Backend because the fixture's
// Start() asserts success.
TEST_F(BackendTest, AnUnreadableCatalogStopsTheStart) {
    testsupport::TempDir folder;
    options_.dataDir = folder.path();
    std::ofstream(folder.path() / "catalog.json") << "[1, 2";
    Backend backend(options_);
    EXPECT_FALSE(backend.Start(0));
}

TEST_F(BackendTest, OversizedBodiesAreRefused) {
    options_.maxBodyBytes = 1024;
    Start();
    auto res = client_->Post("/api/auth/sdk/login", std::string(4096, 'x'), kMsgPack);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    // A normal login is still accepted, so the limit applies to the single request and the server
    // goes on serving.
    EXPECT_FALSE(Token().empty());
}

TEST_F(BackendTest, APageIsAnsweredDeliveredOnlyOnceItsEventsAndIdAreStored) {
    testsupport::TempDir folder;
    options_.dataDir = folder.path();
    Start();
    auto token = Token();
    // Returns status and body as one text, such as "200:1", or "none" without a response. The body
    // is left out for other statuses, so a refusal is "503:" whatever its message says.
    auto post = [&](const std::string& id, const std::string& name) {
        auto headers = Auth(token);
        headers.emplace("BatchId", id);
        std::vector<EventItem> page{EventItem(name)};
        auto res = client_->Post("/api/analytic/log/event/batch", headers, Body(MessagePackSerializer::Serialize(page)), kMsgPack);
        return res ? std::to_string(res->status) + ":" + (res->status == 200 ? res->body : std::string()) : "none";
    };
    const auto events = folder.path() / "events.jsonl", ids = folder.path() / "batch_ids.txt";
    auto lines = [](const std::filesystem::path& p) {
        std::vector<std::string> out;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    // Neither file can be written in turn (a folder in its place): the page is refused, and its id
    // is not remembered, so the same page is stored once the file can be written again.
    for (const auto& blocked : {events, ids}) {
        SCOPED_TRACE(blocked.filename().string());
        // The name of the blocked file makes the id differ between the two rounds: page-events and
        // page-batch_ids. With one shared id the second round would meet a duplicate.
        const std::string id = "page-" + blocked.stem().string();
        // Removing a path that does not exist is no error, so this works whether or not the server
        // has created the file yet.
        std::filesystem::remove(blocked);
        std::filesystem::create_directory(blocked);
        EXPECT_EQ(post(id, "e"), "503:");
        // The path is a directory now, and remove() deletes one only when it is empty.
        std::filesystem::remove(blocked);
        EXPECT_EQ(post(id, "e"), "200:1");
        EXPECT_EQ(post(id, "e"), "200:1");  // now a duplicate
        const auto stored = lines(ids);
        // One line after three tries: neither the refused page nor the duplicate wrote the id.
        EXPECT_EQ(std::count(stored.begin(), stored.end(), id), 1);
    }
    // Each round stores one page and repeats it once, which gives 2 and 2. The refused tries
    // appear in neither count.
    EXPECT_EQ(backend_->EventBatchCount(), 2u);
    EXPECT_EQ(backend_->DuplicateBatchCount(), 2u);
    // The page whose id could not be written reached the events file on its refused try as well.
    EXPECT_EQ(lines(events).size(), 3u);
}

TEST_F(BackendTest, OnlyTheLatestBatchIdsAreReadBackAtStart) {
    testsupport::TempDir folder;
    options_.dataDir = folder.path();
    // Of the ten ids written below, only the last four, id6 to id9, fit this limit.
    options_.maxKeptBatchIds = 4;
    {
        // The inner block closes the stream, so all ten lines are on disk before the server reads
        // them.
        std::ofstream ids(folder.path() / "batch_ids.txt");
        for (int i = 0; i < 10; ++i) ids << "id" << i << "\n";
    }
    Start();
    auto token = Token();
    auto post = [&](const std::string& id) {
        auto headers = Auth(token);
        headers.emplace("BatchId", id);
        auto res = client_->Post("/api/analytic/log/event/batch", headers,
                                 Body(MessagePackSerializer::Serialize(std::vector<EventItem>{EventItem("e")})), kMsgPack);
        return res && res->status == 200;
    };
    ASSERT_TRUE(post("id9"));
    EXPECT_EQ(backend_->DuplicateBatchCount(), 1u) << "the latest id is still known";
    // id0 was in the file but falls outside the latest four, so its page is stored as new. This is
    // the single batch counted.
    ASSERT_TRUE(post("id0"));
    EXPECT_EQ(backend_->EventBatchCount(), 1u) << "the oldest id is forgotten";
    std::ifstream in(folder.path() / "batch_ids.txt");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // At most the 4 ids kept at start plus id0, which was added when its page was stored. The
    // repeated id9 adds no line.
    EXPECT_LE(lines, 5) << "the id file is cut to the ids remembered";
}

TEST_F(BackendTest, PropertiesAreBoundedPerRequestAndPerUser) {
    options_.maxPropertyKeysPerRequest = 50;
    options_.maxPropertiesPerUser = 60;
    Start();
    auto h = Auth(Token());
    // Makes an object of count properties with consecutive names: keys(40, 20) gives k40 to k59.
    // Overlapping ranges decide how many are new to the user.
    auto keys = [](int from, int count) {
        engine::Json j = engine::Json::object();
        for (int i = from; i < from + count; ++i) j["k" + std::to_string(i)] = i;
        return engine::JsonDump(j);
    };
    EXPECT_EQ(client_->Post("/api/user/set", h, keys(0, 51), kJsonType)->status, 413);
    // The request was refused as a whole. None of its 51 properties was stored, not even the first
    // 50.
    EXPECT_EQ(*backend_->UserPropertiesOf("device-1"), "{}");
    EXPECT_EQ(client_->Post("/api/user/set", h, keys(0, 50), kJsonType)->status, 200);
    EXPECT_EQ(client_->Post("/api/user/set", h, keys(50, 11), kJsonType)->status, 413) << "61 properties in all";
    // k40 to k49 exist already and are only overwritten, so 50 plus the 10 new ones reaches the
    // limit of 60 exactly.
    EXPECT_EQ(client_->Post("/api/user/set", h, keys(40, 20), kJsonType)->status, 200) << "10 of them new: 60 in all";
    auto props = client_->Get("/api/user/properties?fields=k59,k0,k59", h);
    ASSERT_EQ(props->status, 200);
    // The data follows the stored order and not the order of the request, and k59 appears once
    // although it was asked for twice.
    EXPECT_EQ(engine::JsonDump((*engine::JsonParse(props->body))["data"]), R"({"k0":0,"k59":59})");
}

TEST_F(BackendTest, ReportsAndRecordsKeptInMemoryAreBounded) {
    // Twenty rounds follow, so each kind of record passes this limit several times over.
    options_.maxKeptRecords = 6;
    Start();
    auto h = Auth(Token());
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(client_->Post("/api/camp/update", R"({"n":)" + std::to_string(i) + "}", kJsonType)->status, 200);
        ASSERT_EQ(client_->Get("/api/analytic/log/sessiontime?duration=" + std::to_string(i) + "&isFirstSessionTime=False", h)->status, 200);
        ASSERT_EQ(client_->Post("/api/ads/interact", h, R"({"campId":"c)" + std::to_string(i) + R"(","act":1,"type":1})", kJsonType)->status, 200);
        Login();
    }
    const auto reports = backend_->CampaignReports();
    ASSERT_FALSE(reports.empty());
    // Only the upper bound is fixed, so the server may keep fewer. That the newest record survives
    // is checked on the last element.
    EXPECT_LE(reports.size(), 6u);
    EXPECT_EQ(reports.back(), R"({"n":19})");
    ASSERT_LE(backend_->SessionTimes().size(), 6u);
    EXPECT_EQ(backend_->SessionTimes().back().duration, 19);
    ASSERT_LE(backend_->AdActions().size(), 6u);
    EXPECT_EQ(backend_->AdActions().back().campId, "c19");
    // 21 logins were made, one by Token() and 20 in the loop.
    EXPECT_LE(backend_->Logins().size(), 6u);
}

// A raw connection that sends nothing.
class IdleConnection {
public:
    // Opens the connection at once and records the outcome for connected(), because a constructor
    // has no return value. When socket() fails, fd_ is negative, connect is skipped and the object
    // stays unconnected.
    explicit IdleConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // Port and address go into the structure in network byte order, hence htons here and htonl
        // below.
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~IdleConnection() {
        if (fd_ >= 0) close(fd_);
    }
    // The object owns its descriptor, and a copy would close the same one twice. It cannot be
    // moved either, which is why the test holds these objects through unique_ptr.
    IdleConnection(const IdleConnection&) = delete;
    IdleConnection& operator=(const IdleConnection&) = delete;
    bool connected() const { return connected_; }

private:
    int fd_;
    bool connected_ = false;
};

TEST_F(BackendTest, SilentConnectionsNeitherHoldEveryWorkerNorStayForever) {
    struct Case {
        std::size_t maxConnections;
        int silent;
    };
    // More silent clients than a machine has cores; then more than the bound, where the server
    // drops the silent ones after its idle timeout.
    for (const Case c : {Case{128, 24}, Case{2, 3}}) {
        SCOPED_TRACE(c.maxConnections);
        options_.maxConnections = c.maxConnections;
        // Both limits are well below the 3 s the client waits further down, so the server has time
        // to drop silent connections before the request gives up.
        options_.keepAliveTimeout = 1s;
        options_.readTimeout = 300ms;
        Start();
        std::vector<std::unique_ptr<IdleConnection>> silent;
        for (int i = 0; i < c.silent; ++i) {
            silent.push_back(std::make_unique<IdleConnection>(backend_->Port()));
            std::this_thread::sleep_for(2ms);  // within the listen backlog
            // connect succeeds once the system has completed the handshake, even if the server has
            // not accepted yet. This is why the third client connects although the bound is 2.
            ASSERT_TRUE(silent.back()->connected());
        }
        // Lets the server take up the silent connections first, so that the request really
        // competes with them.
        std::this_thread::sleep_for(50ms);
        client_->set_read_timeout(3, 0);
        auto res = client_->Get("/api/time/utctime");
        ASSERT_TRUE(res) << "a request waited behind silent connections";
        EXPECT_EQ(res->status, 200);
        silent.clear();
        // The next round calls Start() again, so this server has to be stopped first.
        backend_->Stop();
    }
}

}  // namespace
}  // namespace jambry::backend
