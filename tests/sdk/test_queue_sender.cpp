// The periodic sender: pages to files when they cannot go, re-sent and deleted later, the file age
// limit, the pause and quit writes, and the failed-login replay.
#include "engine/Clock.h"
#include "platform/Http.h"
#include "sdk/events/EventLineCodec.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace jambry::sdktest {
namespace {

namespace fs = std::filesystem;

std::size_t LinesIn(const std::vector<fs::path>& files) {
    std::size_t n = 0;
    for (const auto& f : files) {
        std::ifstream in(f);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) ++n;
    }
    return n;
}

void Log(int n, const std::string& prefix = "e") {
    for (int i = 0; i < n; ++i) VarkelAnalytics::LogEvent(prefix + std::to_string(i));
}

TEST_F(SdkClientTest, AnUnsentPageBecomesAFileThatALaterGoodCycleSendsAndDeletes) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    backend.Faults().SetPathPrefix("/api/analytic");
    backend.Faults().SetErrorStatus(500, std::string("down"));
    Log(25);
    ASSERT_TRUE(PumpUntil([&] { return LinesIn(EventFiles()) == 25 && !client->BackgroundRunner()->IsWorking(); }));
    EXPECT_EQ(VarkelClientCore::requestQueue().Count(), 0u);
    EXPECT_EQ(client->BackgroundRunner()->_delayMilliseconds, 10000);  // nothing delivered: the long wait
    backend.Faults().Clear();
    ASSERT_TRUE(PumpUntil([&] {
        return backend.Events().size() == 25 && EventFiles().empty() && !client->BackgroundRunner()->IsWorking();
    }));
    EXPECT_EQ(client->BackgroundRunner()->_delayMilliseconds, 5000);
    // Every one once (files go in the folder's listing order), each with one install channel, last.
    std::multiset<std::string> names, expected;
    for (const auto& e : backend.Events()) {
        names.insert(e.eventName);
        EXPECT_EQ(e.parameters->back().name, "installChannel");
        EXPECT_EQ(std::count_if(e.parameters->begin(), e.parameters->end(),
                                [](const Parameter& p) { return p.name == "installChannel"; }),
                  1);
    }
    for (int i = 0; i < 25; ++i) expected.insert("e" + std::to_string(i));
    EXPECT_EQ(names, expected);
}

// A 302 to the upload was followed as a GET whose 200 counted as delivery: the files were deleted
// unsent, also when the redirect pointed at another host.
TEST_F(SdkClientTest, ARedirectedUploadIsNoDeliveryAndItsPagesStayInTheirFiles) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    const std::string otherHost = "http://localhost:" + std::to_string(port) + "/api/geo";
    std::size_t delivered = 0;
    for (const std::string& target : {backend.BaseUrl() + "/api/geo", otherHost}) {
        SCOPED_TRACE(target);
        auto f = backend.Faults().Get();
        f.pathPrefix = "/api/analytic";
        f.redirectTo = target;
        backend.Faults().Set(f);
        Log(5, "r");
        ASSERT_TRUE(PumpUntil([&] { return LinesIn(EventFiles()) == 5 && !client->BackgroundRunner()->IsWorking(); }));
        PumpSeconds(12);  // a later cycle meets the redirect again and keeps the files
        EXPECT_EQ(LinesIn(EventFiles()), 5u);
        EXPECT_EQ(backend.Events().size(), delivered);
        backend.Faults().Clear();
        delivered += 5;
        ASSERT_TRUE(PumpUntil([&] { return backend.Events().size() == delivered && EventFiles().empty(); }));
    }
}

TEST_F(SdkClientTest, ABackEndSlowerThanTheTimeOutStoresEveryEventOnce) {
    MakeClient(false);
    client->SetRequestTimeOut(1);
    client->SetBackgroundInterval(100);
    client->SetBackgroundIntervalMax(100);
    client->Init();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    // Every page is stored, but only after the client gave up waiting: it keeps the page in a file
    // and sends it again at each replay.
    backend.Faults().SetPathPrefix("/api/analytic");
    backend.Faults().SetDelay(std::chrono::milliseconds(1300));
    Log(3);
    ASSERT_TRUE(PumpUntilReal([&] { return backend.DuplicateBatchCount() >= 2; }));
    backend.Faults().Clear();
    ASSERT_TRUE(PumpUntilReal([&] { return EventFiles().empty() && !client->BackgroundRunner()->IsWorking(); }));
    std::multiset<std::string> names;
    for (const auto& e : backend.Events()) names.insert(e.eventName);
    EXPECT_EQ(names, (std::multiset<std::string>{"e0", "e1", "e2"}));
    EXPECT_EQ(backend.EventBatchCount(), 1u);
    for (const auto& r : backend.Requests()) {
        if (r.path == "/api/analytic/log/event/batch") {
            EXPECT_EQ(r.status, 200);
        }
    }
}

TEST_F(SdkClientTest, PagesFollowTheBatchSize) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    const auto before = backend.EventBatchCount();
    Log(25);
    ASSERT_TRUE(PumpUntil([&] { return backend.Events().size() == 25; }));
    EXPECT_EQ(backend.EventBatchCount() - before, 3u);
}

TEST_F(SdkClientTest, StoredFilesOlderThanTheLimitAreDeletedUnsent) {
    const auto folder = data.path() / "EventData";
    fs::create_directories(folder);
    EventItem oldItem("too_old"), fresh("fresh"), odd("odd_name");
    auto write = [&](const std::string& name, const EventItem& e) {
        std::ofstream(folder / name, std::ios::binary) << engine::ToJsonText(e) << "\n";
    };
    const auto now = engine::Clock::UtcNow();
    auto stamp = [](engine::DateTime t) {
        return fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}_000.jsonl", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                           t.Second());
    };
    write(stamp(now.AddDays(-16)), oldItem);
    write(stamp(now.AddDays(-14)), fresh);
    write("not-a-time.jsonl", odd);
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return backend.Events().size() == 2 && EventFiles().empty(); }));
    std::set<std::string> names;
    for (const auto& e : backend.Events()) names.insert(e.eventName);
    EXPECT_EQ(names, (std::set<std::string>{"fresh", "odd_name"}));
}

TEST_F(SdkClientTest, PauseWritesTheQueueToFilesAtOnce) {
    MakeClient(false);  // never logged in: nothing could be sent anyway
    Frames(2);
    engine::Background::WaitIdle();
    Log(12);
    world().RaisePause(true);
    EXPECT_EQ(LinesIn(EventFiles()), 12u);
    EXPECT_EQ(VarkelClientCore::requestQueue().Count(), 0u);
    world().RaisePause(false);
}

TEST_F(SdkClientTest, QuitKeepsTheQueueInFiles) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    backend.Faults().SetPathPrefix("/api/analytic");
    backend.Faults().SetDelay(std::chrono::milliseconds(300));
    Log(3, "before");
    PumpSeconds(5.5);  // a cycle is on its way with the first events
    Log(4, "after");
    world().RaiseQuit();
    engine::Background::WaitIdle();
    engine::MainThread::Drain();
    const std::size_t sent = backend.Events().size();
    EXPECT_EQ(sent + LinesIn(EventFiles()), 7u);
    EXPECT_EQ(VarkelClientCore::requestQueue().Count(), 0u);
}

TEST_F(SdkClientTest, QuitWithNoCycleRunningPutsTheQueueInFiles) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    ASSERT_FALSE(client->BackgroundRunner()->IsWorking());
    Log(4, "late");
    world().RaiseQuit();
    engine::Background::WaitIdle();
    engine::MainThread::Drain();
    EXPECT_EQ(VarkelClientCore::requestQueue().Count(), 0u);
    EXPECT_EQ(backend.Events().size() + LinesIn(EventFiles()), 4u);
}

TEST_F(SdkClientTest, QuitWithAPageInFlightReturnsAtOnceAndKeepsEveryEvent) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    backend.Faults().SetPathPrefix("/api/analytic");
    backend.Faults().SetDelay(std::chrono::milliseconds(4000));
    Log(3, "before");
    PumpSeconds(5.5);  // a cycle is on its way with the first events, held by the back end
    ASSERT_TRUE(client->BackgroundRunner()->IsWorking());
    Log(4, "after");
    world().RaiseQuit();
    // What the app does at exit: the page in flight is given up, the workers stop.
    const auto start = std::chrono::steady_clock::now();
    platform::Http::AbandonAll();
    engine::Background::Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the quit waited for the back end";
    engine::MainThread::Drain();
    platform::Http::Reopen();
    EXPECT_EQ(backend.Events().size() + LinesIn(EventFiles()), 7u);
    EXPECT_EQ(VarkelClientCore::requestQueue().Count(), 0u);
}

TEST_F(SdkClientTest, AFailedLoginRecordIsDeletedOnlyWhenTheServerAnsweredIt) {
    LoginInfo record("test-app", 1);
    record.deviceId = "replayed-device";
    record.version = "1.0";
    const auto folder = data.path() / "LoginData";
    fs::create_directories(folder);
    const auto file = folder / "2020-01-02.jsonl";
    std::ofstream(file, std::ios::binary) << engine::ToJsonText(record);

    backend.Stop();  // a transport failure: the record stays
    MakeClient(false);
    PumpSeconds(1);
    engine::Background::WaitIdle();
    EXPECT_TRUE(fs::exists(file));

    ASSERT_TRUE(backend.Start(port));
    ASSERT_TRUE(PumpUntil([&] { return !fs::exists(file); }, 6000));
    const auto logins = backend.Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].deviceId, "replayed-device");
}

}  // namespace
}  // namespace jambry::sdktest
