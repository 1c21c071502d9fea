// The pending-event queue, its drain into pages, and the offline "EventData" and "LoginData" files.
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/events/EventBackgroundService.h"
#include "sdk/events/EventBatchId.h"
#include "sdk/events/EventFileName.h"
#include "sdk/events/ReadFileService.h"
#include "sdk/events/ReadLoginService.h"
#include "sdk/events/SaveLoginService.h"
#include "sdk/events/WriteFileService.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace jambry {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, so the comparisons with "\n" hold on platforms that
// translate line ends. A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, since an ofstream creates no directories. An existing file is
// overwritten, and the temporary stream closes at the end of the statement, so the text is in the
// file before the caller goes on.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Gives an empty list for a missing folder instead of throwing. The sort is needed because
// directory_iterator promises no order.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The number in the name matters: StoredNames parses it to put pages in order. Event(7) is named
// "e7" and carries the parameter i = "7".
EventItem Event(int i) { return EventItem("e" + std::to_string(i), std::vector<Parameter>{{"i", std::to_string(i)}}); }

std::vector<std::string> Names(const std::vector<EventItem>& items) {
    std::vector<std::string> out;
    for (const auto& e : items) out.push_back(e.eventName);
    return out;
}

// The range is half open: NamesRange(10, 20) gives e10 to e19, ten names, the content of the
// second page at a batch size of ten.
std::vector<std::string> NamesRange(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("e" + std::to_string(i));
    return out;
}

// Reading the names empties the queue, so a test can look at the content once.
std::vector<std::string> QueueNames(EventQueue& q) {
    std::vector<std::string> out;
    EventItem e;
    while (q.TryDequeue(e)) out.push_back(e.eventName);
    return out;
}

// 2026-12-16 00:00:00 UTC
const engine::DateTime kDay = engine::DateTime::FromYmd(2026, 12, 16);

// Gives each test its own temporary folder, queue and log capture, with the clock standing still
// at kDay. The clock source and Constants are global state, so they are set at the start and put
// back at the end; otherwise one test's batch size or time would leak into the next.
class OfflineFilesTest : public ::testing::Test {
protected:
    OfflineFilesTest() {
        engine::Log::SetConsole(false);
        SetNow(kDay);
        Constants::Reset();
    }
    ~OfflineFilesTest() override {
        // The installed source holds this fixture's address, so it has to go before now_ is
        // destroyed.
        engine::Clock::ResetSource();
        Constants::Reset();
    }
    // Time stands still between calls, so pages written in one test share a time stamp unless the
    // test moves the clock itself.
    void SetNow(engine::DateTime t) {
        now_ = t.ticks;
        engine::Clock::SetSource([this] { return now_.load(); });
    }
    fs::path Events() const { return folder_ / "EventData"; }
    fs::path Logins() const { return folder_ / "LoginData"; }

    // Reads back every stored event, file by file in name order.
    // Pages in the order they were written (files of one millisecond: by their first event).
    std::vector<std::string> StoredNames() {
        std::vector<std::string> out;
        auto files = FilesIn(Events());
        // Reads the number of a page's first event from its first line: a page that starts with
        // e10 gives 10. The length check comes before std::stoi, which throws on an empty string;
        // an unreadable line or a bare one-character name gives -1.
        auto firstNumber = [](const fs::path& f) {
            EventItem e;
            std::istringstream in(ReadText(f));
            std::string line;
            std::getline(in, line);
            return engine::FromJsonText(line, e) && e.eventName.size() > 1 ? std::stoi(e.eventName.substr(1)) : -1;
        };
        std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
            // The first 19 characters are the time stamp: 8 digits, an underscore, 6 digits, an
            // underscore, 3 digits. The batch id after it says nothing about order, so pages with
            // equal stamps are compared by event number, as integers, because "e10" sorts before
            // "e2" as text.
            const auto ta = a.filename().string().substr(0, 19), tb = b.filename().string().substr(0, 19);
            return ta != tb ? ta < tb : firstNumber(a) < firstNumber(b);
        });
        for (const auto& f : files) {
            std::istringstream in(ReadText(f));
            for (std::string line; std::getline(in, line);) {
                EventItem e;
                EXPECT_TRUE(engine::FromJsonText(line, e)) << line;
                out.push_back(e.eventName);
            }
        }
        return out;
    }

    // Numbering starts at 0 on each call, so a second Fill in the same test repeats the names of
    // the first.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) queue_.Enqueue(Event(i));
    }

    // Stamps the install channel as the client does.
    static void Stamp(std::vector<EventItem>& batch, EventItem item) {
        // The callback itself has to put the item into the batch; an event it did not push would
        // be missing from the page.
        item.AddParameter(Parameter("installChannel", "organic"));
        batch.push_back(std::move(item));
    }

    // Declared before folder_ because members are initialised in order of declaration and folder_
    // takes its path from here.
    testsupport::TempDir temp_;
    const fs::path folder_ = temp_.path();
    // Atomic, so the clock source may read it from another thread while SetNow stores a new time.
    std::atomic<std::int64_t> now_{0};
    EventQueue queue_;
    engine::Log::Capture log_;
};

// Each event carries its producer in the name and its sequence number in the parameter. Threads
// may interleave in any way, but the numbers of one producer must come out without a gap and in
// order.
TEST(EventQueue, ManyProducersLoseNothingAndKeepEachOrder) {
    EventQueue q;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&q, t] {
            for (int i = 0; i < 2000; ++i) q.Enqueue(EventItem(std::to_string(t), std::vector<Parameter>{{"i", std::to_string(i)}}));
        });
    // The count below is meaningful once every producer has finished: 4 threads times 2000 events
    // is 8000.
    for (auto& p : producers) p.join();
    EXPECT_EQ(q.Count(), 8000u);
    // Holds the next number expected from each producer. After "0" and "1" from producer 2,
    // next[2] is 2, and any other number from it fails the test.
    std::vector<int> next(4, 0);
    EventItem e;
    while (q.TryDequeue(e)) {
        int t = std::stoi(e.eventName);
        EXPECT_EQ((*e.parameters)[0].value, std::to_string(next[t]));
        ++next[t];
    }
    // Catches events missing at the end of a producer's run, which the comparison inside the loop
    // cannot see.
    EXPECT_EQ(next, (std::vector<int>{2000, 2000, 2000, 2000}));
}

TEST(EventFileNames, FormsAndParsing) {
    // The 120 milliseconds added here become the last part of the event file name, "_120"; the
    // login name uses the date alone.
    auto t = engine::DateTime::FromYmd(2026, 12, 18, 3, 32, 45).AddTicks(120 * engine::DateTime::TicksPerMillisecond);
    EXPECT_EQ(EventFileName::ForEvents(t), "20261218_033245_120.jsonl");
    EXPECT_EQ(EventFileName::ForLogin(t), "2026-12-18.jsonl");
    EXPECT_EQ(EventFileName::ParseEventStem("20261218_033245_120"), t);
    // Right-looking digits are not enough: month 13, 30 February and hour 24 are refused as well
    // as wrong separators, shifted underscores, a letter among the milliseconds and an empty stem.
    for (const char* bad : {"20261318_033245_120", "20260230_000000_000", "20261218_243245_120", "20261218-033245-120",
                            "2026121_0332451_120", "notes", "20261218_033245_12x", ""})
        EXPECT_FALSE(EventFileName::ParseEventStem(bad)) << bad;
    // 2024 is a leap year, so 29 February is a real date and must parse.
    EXPECT_TRUE(EventFileName::ParseEventStem("20240229_000000_000"));

    // With the page's batch id.
    const std::string id = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(EventFileName::ForEvents(t, id), "20261218_033245_120_" + id + ".jsonl");
    EXPECT_EQ(EventFileName::ParseEventStem("20261218_033245_120_" + id), t);
    EXPECT_EQ(EventFileName::BatchIdOf("20261218_033245_120_" + id), id);
    EXPECT_FALSE(EventFileName::BatchIdOf("20261218_033245_120"));
    // An id is exactly 32 lower-case hex digits after an underscore. Refused here are 31 digits,
    // 33 digits, a dash as separator, and upper-case letters.
    for (const std::string& bad : {"20261218_033245_120_" + id.substr(1), "20261218_033245_120_" + id + "0",
                                  "20261218_033245_120-" + id, std::string("20261218_033245_120_0123456789ABCDEF0123456789abcdef")}) {
        EXPECT_FALSE(EventFileName::ParseEventStem(bad)) << bad;
        EXPECT_FALSE(EventFileName::BatchIdOf(bad)) << bad;
    }
    const auto a = EventBatchId::New(), b = EventBatchId::New();
    EXPECT_TRUE(EventBatchId::IsValid(a));
    EXPECT_NE(a, b);
    // ForPage derives the id from the content, so equal pages get equal ids, while two calls of
    // New differ. An empty page still gets a valid id.
    EXPECT_EQ(EventBatchId::ForPage({EventItem("x")}), EventBatchId::ForPage({EventItem("x")}));
    EXPECT_NE(EventBatchId::ForPage({EventItem("x")}), EventBatchId::ForPage({EventItem("y")}));
    EXPECT_TRUE(EventBatchId::IsValid(EventBatchId::ForPage({})));
}

TEST_F(OfflineFilesTest, AWrittenPageIsOneCompactLinePerEvent) {
    EventItem e("time_play_realtime_log");
    e.AddParameter(Parameter("sdkVersion", "1.2.3.9"));
    // The number 60 is stored as text, which is why the expected line has "60" in quotes.
    e.AddParameter(Parameter("duration", 60));
    ASSERT_TRUE(WriteFileService::WriteFileSync(folder_, {e, Event(1)}));
    auto files = FilesIn(Events());
    ASSERT_EQ(files.size(), 1u);
    const auto id = EventFileName::BatchIdOf(files[0].stem().string());
    ASSERT_TRUE(id);
    // The stamp comes from the fixed clock, midnight of kDay; the id is different on each run, so
    // it is read back from the name instead of being written into the test.
    EXPECT_EQ(files[0].filename(), "20261216_000000_000_" + *id + ".jsonl");
    EXPECT_EQ(ReadText(files[0]),
              R"({"eventName":"time_play_realtime_log","parameters":[{"name":"sdkVersion","value":"1.2.3.9"},{"name":"duration","value":"60"}]})"
              "\n"
              R"({"eventName":"e1","parameters":[{"name":"i","value":"1"}]})"
              "\n");
    EXPECT_EQ(WriteFileService::CurrentFilePath(), "");
    // Every page has a file of its own, also in the same millisecond; a given batch id names it.
    ASSERT_TRUE(WriteFileService::WriteFileSync(folder_, {Event(2)}));
    // The clock has not moved, so both names start with the same stamp and the batch id alone
    // keeps the second page from replacing the first.
    EXPECT_EQ(FilesIn(Events()).size(), 2u);
    const std::string given(32, 'b');
    ASSERT_TRUE(WriteFileService::WriteFileSync(folder_, {Event(3)}, given));
    EXPECT_TRUE(fs::exists(Events() / ("20261216_000000_000_" + given + ".jsonl")));
    EXPECT_FALSE(WriteFileService::WriteFileSync(folder_, {}));
}

TEST_F(OfflineFilesTest, DrainSendsPagesInQueueOrder) {
    Fill(25);
    std::vector<std::vector<std::string>> sent;
    auto send = [&](const std::vector<EventItem>& page, const std::string&) {
        sent.push_back(Names(page));
        return true;
    };
    EXPECT_TRUE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, send, false));
    // At the default batch size, 25 events make pages of 10, 10 and 5; the last page goes out
    // without waiting to be full.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], NamesRange(0, 10));
    EXPECT_EQ(sent[1], NamesRange(10, 20));
    EXPECT_EQ(sent[2], NamesRange(20, 25));
    EXPECT_EQ(queue_.Count(), 0u);

    // With a limit of 50 the same 25 events fit in one page.
    Constants::SetLogBatchSize(50);
    Fill(25);
    sent.clear();
    EXPECT_TRUE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, send, false));
    EXPECT_EQ(sent.size(), 1u);
    // An empty queue is a successful drain.
    EXPECT_TRUE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, send, false));
    EXPECT_TRUE(FilesIn(Events()).empty());
}

TEST_F(OfflineFilesTest, AFailedPageSendsTheRestToFiles) {
    Fill(25);
    int attempts = 0;
    auto failing = [&](const std::vector<EventItem>&, const std::string&) {
        ++attempts;
        return false;
    };
    EXPECT_FALSE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, failing, false));
    // After the first refusal no other page is offered to the sender; all 25 events go to files,
    // including the page that was refused.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(StoredNames(), NamesRange(0, 25));
    fs::remove_all(Events());

    // First page delivered, second fails: the third is not tried, and the drain counts as a success.
    Fill(25);
    attempts = 0;
    // Accepts the first call and refuses from the second on. One delivered page is enough for a
    // true result, and e10 to e24 end up in files: the refused page and the one never tried.
    auto second = [&](const std::vector<EventItem>&, const std::string&) { return ++attempts == 1; };
    EXPECT_TRUE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, second, false));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(StoredNames(), NamesRange(10, 25));
}

TEST_F(OfflineFilesTest, AFailedPageKeepsItsBatchIdForEveryReplay) {
    Fill(25);
    std::vector<std::string> tried;
    auto failing = [&](const std::vector<EventItem>&, const std::string& id) {
        tried.push_back(id);
        return false;
    };
    EXPECT_FALSE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, failing, false));
    ASSERT_EQ(tried.size(), 1u);
    std::set<std::string> stored;
    // A file name without an id would enter the set as an empty string. The 25 events make three
    // pages, so three distinct ids are expected below.
    for (const auto& f : FilesIn(Events())) stored.insert(EventFileName::BatchIdOf(f.stem().string()).value_or(""));
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_TRUE(stored.count(tried[0]));  // the page that went out once keeps its id in its file

    std::set<std::string> first, second;
    // The comma operator records the id and then returns false, so the files stay for the next
    // call. That call returns true, which deletes them; both must have seen the stored ids.
    ReadFileService::ReadFiles(folder_, [&](const std::vector<EventItem>&, const std::string& id) { return first.insert(id), false; }, 15);
    ReadFileService::ReadFiles(folder_, [&](const std::vector<EventItem>&, const std::string& id) { return second.insert(id), true; }, 15);
    EXPECT_EQ(first, stored);
    EXPECT_EQ(second, stored);

    // A file from before pages had ids: the same id at every replay, made from its content.
    WriteText(Events() / "20261215_000000_000.jsonl", engine::ToJsonText(Event(1)) + "\n");
    std::vector<std::string> legacy;
    auto keep = [&](const std::vector<EventItem>&, const std::string& id) { return legacy.push_back(id), false; };
    // The callback refuses the page, so the file survives the first call and is read again by the
    // second. Just two ids arrive because the earlier files were delivered above.
    ReadFileService::ReadFiles(folder_, keep, 15);
    ReadFileService::ReadFiles(folder_, keep, 15);
    ASSERT_EQ(legacy.size(), 2u);
    EXPECT_EQ(legacy[0], legacy[1]);
    EXPECT_TRUE(EventBatchId::IsValid(legacy[0]));
}

TEST_F(OfflineFilesTest, EveryItemCarriesOneInstallChannelLast) {
    EventItem e("x", std::vector<Parameter>{{"sdkVersion", "1"}, {"installChannel", "old"}, {"utcTime", "5"}});
    queue_.Enqueue(e);
    std::vector<EventItem> got;
    EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp,
                                                       [&](const std::vector<EventItem>& p, const std::string&) {
                                                           got = p;
                                                           return true;
                                                       },
                                                       false);
    ASSERT_EQ(got.size(), 1u);
    // The value "old" is gone, and the new one stands after utcTime instead of in the old place.
    EXPECT_EQ(*got[0].parameters, (std::vector<Parameter>{{"sdkVersion", "1"}, {"utcTime", "5"}, {"installChannel", "organic"}}));
}

TEST_F(OfflineFilesTest, NothingTakenOutIsLost) {
    // The folder cannot be made: unsent pages go back to the end of the queue, after newer events.
    WriteText(Events(), "a file where the folder should be");
    Fill(15);
    auto failing = [&](const std::vector<EventItem>&, const std::string&) {
        queue_.Enqueue(Event(99));  // logged while the drain runs
        return false;
    };
    EXPECT_FALSE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, failing, false));
    EXPECT_TRUE(log_.Contains("Write file error: "));
    // e99 was queued during the send, before the unsent events were put back, so it comes out
    // first. The returned events keep their own order behind it.
    auto expected = std::vector<std::string>{"e99"};
    for (auto& n : NamesRange(0, 15)) expected.push_back(n);
    auto names = QueueNames(queue_);
    EXPECT_EQ(names, expected);

    // A send that throws midway: the delivered page is gone, every other item is back.
    fs::remove(Events());
    Fill(25);
    int calls = 0;
    auto throwing = [&](const std::vector<EventItem>&, const std::string&) -> bool {
        // A throw is handled differently from a false result: e10 to e24 return to the queue and
        // no file is written. The drain still reports true because the first page was delivered.
        if (++calls == 2) throw std::runtime_error("socket gone");
        return true;
    };
    EXPECT_TRUE(EventBackgroundService::SendOrSaveEventQueueToFile(queue_, folder_, Stamp, throwing, false));
    EXPECT_EQ(QueueNames(queue_), NamesRange(10, 25));
    EXPECT_TRUE(FilesIn(Events()).empty());
}

TEST_F(OfflineFilesTest, PauseWritesTheQueueAtOnce) {
    EXPECT_TRUE(EventBackgroundService::SaveEventQueueToFileSync(queue_, folder_, Stamp));
    Fill(12);
    // False does not mean loss here: the 12 events have left the queue and are in files. True, as
    // above, is the result for an empty queue.
    EXPECT_FALSE(EventBackgroundService::SaveEventQueueToFileSync(queue_, folder_, Stamp));
    EXPECT_EQ(queue_.Count(), 0u);
    EXPECT_EQ(StoredNames(), NamesRange(0, 12));
}

TEST_F(OfflineFilesTest, ReplaySendsFilesAndDeletesByDeliveryOrAge) {
    const std::string line = engine::ToJsonText(Event(1)) + "\n";
    std::string thirty;
    for (int i = 0; i < 30; ++i) thirty += engine::ToJsonText(Event(i)) + "\n";
    WriteText(Events() / "20261201_000000_000.jsonl", line);  // exactly 15 days old at kDay
    WriteText(Events() / "20261130_235959_999.jsonl", line);  // older than 15 days
    WriteText(Events() / "stray-name.txt", line);             // not a time: never old
    WriteText(Events() / "20261210_120000_000.jsonl", thirty);
    WriteText(Events() / "20261211_000000_000.jsonl", "garbage\nnull\n\n   \n");

    std::vector<std::size_t> pages;
    auto deliver = [&](const std::vector<EventItem>& p, const std::string&) {
        pages.push_back(p.size());
        return true;
    };
    ReadFileService::ReadFiles(folder_, deliver, 15);
    std::sort(pages.begin(), pages.end());
    // One page each for the file exactly at the limit and the stray name, and one of 30: a stored
    // file is replayed whole, not split into tens. The file past the limit is not sent. Sorting
    // makes the check independent of file order.
    EXPECT_EQ(pages, (std::vector<std::size_t>{1, 1, 30}));
    auto left = FilesIn(Events());
    ASSERT_EQ(left.size(), 1u);  // only the unreadable file stays, set aside so it is not read again
    EXPECT_EQ(left[0].filename(), "20261211_000000_000.jsonl.bad");
    EXPECT_TRUE(log_.Contains("Deserialize line failed in file "));
    EXPECT_TRUE(log_.Contains("Not DeserializeObject"));
    log_.Clear();
    ReadFileService::ReadFiles(folder_, deliver, 15);
    EXPECT_FALSE(log_.Contains("Deserialize line failed in file ")) << "a file set aside is read again";

    // One tick past the limit the same file is deleted unsent.
    WriteText(Events() / "20261201_000000_000.jsonl", line);
    // 1 December plus 15 days is 16 December, so one more tick makes the file too old.
    SetNow(kDay.AddTicks(1));
    pages.clear();
    ReadFileService::ReadFiles(folder_, deliver, 15);
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(fs::exists(Events() / "20261201_000000_000.jsonl"));

    // Undelivered files stay; a missing folder (made by the first write) is nothing to report.
    WriteText(Events() / "20261215_000000_000.jsonl", line);
    // The file is one day old, so neither age nor delivery is a reason to delete it.
    ReadFileService::ReadFiles(folder_, [](const std::vector<EventItem>&, const std::string&) { return false; }, 15);
    EXPECT_TRUE(fs::exists(Events() / "20261215_000000_000.jsonl"));
    fs::remove_all(Events());
    log_.Clear();
    ReadFileService::ReadFiles(folder_, deliver, 15);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(OfflineFilesTest, AFileOverTheReadBoundIsSetAsideAndTheOthersAreStillSent) {
    const std::string line = engine::ToJsonText(Event(1)) + "\n";
    // Both orders of listing: the large file before and after a good one.
    WriteText(Events() / "20261210_000000_000.jsonl", line);
    WriteText(Events() / "20261212_000000_000.jsonl", line);
    const auto large = Events() / "20261211_000000_000.jsonl";
    WriteText(large, line);
    // The file keeps its valid first line and is filled up with zero bytes. A count of two pages
    // therefore shows that not even that good line was sent.
    fs::resize_file(large, 40u << 20);  // sparse: no 40 MB written
    int pages = 0;
    auto deliver = [&](const std::vector<EventItem>&, const std::string&) { return ++pages, true; };
    ReadFileService::ReadFiles(folder_, deliver, 15);
    EXPECT_EQ(pages, 2);
    auto left = FilesIn(Events());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename(), "20261211_000000_000.jsonl.bad");
    log_.Clear();
    ReadFileService::ReadFiles(folder_, deliver, 15);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(log_.lines().empty()) << "a file set aside is looked at again";
}

// Fills in the fields the tests rely on; the tests blank the device id or the version to get a
// refusal.
LoginInfo Record(const std::string& device = "d1") {
    LoginInfo info;
    info.appId = "app";
    info.deviceId = device;
    info.version = "1.0";
    info.os = 1;
    info.loginDate = 5;
    return info;
}

TEST_F(OfflineFilesTest, OneFailedLoginIsKeptPerDay) {
    ASSERT_TRUE(SaveLoginService::WriteFileSync(folder_, Record("first")));
    // Reports success although nothing new is stored: the day's file already exists, and the first
    // record stays.
    EXPECT_TRUE(SaveLoginService::WriteFileSync(folder_, Record("second")));
    auto files = FilesIn(Logins());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "2026-12-16.jsonl");
    auto text = ReadText(files[0]);
    // Unlike an event page, the login file holds a single record with no line break at the end.
    EXPECT_EQ(text, engine::ToJsonText(Record("first")));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_FALSE(SaveLoginService::WriteFileSync(folder_, Record("")));
    LoginInfo noVersion = Record();
    noVersion.version = "";
    EXPECT_FALSE(SaveLoginService::WriteFileSync(folder_, noVersion));
}

TEST_F(OfflineFilesTest, FailedLoginReplay) {
    EXPECT_FALSE(ReadLoginService::ReadFile(folder_, [](const LoginInfo&) { return true; }));  // no folder yet
    WriteText(Logins() / "2026-12-14.jsonl", engine::ToJsonText(Record("old")));
    WriteText(Logins() / "2026-12-15.jsonl", "{broken");
    WriteText(Logins() / "2026-12-16.jsonl", engine::ToJsonText(Record("today")));
    std::vector<std::string> sent;
    // A transport failure is not a delivery: the record stays for the next replay.
    EXPECT_TRUE(ReadLoginService::ReadFile(folder_, [&](const LoginInfo& r) {
        sent.push_back(r.deviceId);
        return false;
    }));
    EXPECT_EQ(sent, std::vector<std::string>{"old"});
    EXPECT_TRUE(fs::exists(Logins() / "2026-12-14.jsonl"));
    EXPECT_FALSE(fs::exists(Logins() / "2026-12-16.jsonl"));  // today's is dropped unsent
    EXPECT_TRUE(log_.Contains("Deserialize line failed in file "));

    LoginInfo got;
    EXPECT_TRUE(ReadLoginService::ReadFile(folder_, [&](const LoginInfo& r) {
        got = r;
        return true;
    }));
    EXPECT_EQ(got, Record("old"));
    EXPECT_FALSE(fs::exists(Logins() / "2026-12-14.jsonl"));
    // The file keeps its name, whereas an unreadable event file is renamed with ".bad".
    EXPECT_TRUE(fs::exists(Logins() / "2026-12-15.jsonl"));  // unreadable: kept
}

}  // namespace
}  // namespace jambry
