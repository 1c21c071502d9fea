#include "engine/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
protected:
    FilesTest() { engine::Log::SetConsole(false); }
    testsupport::TempDir dir;
    engine::Log::Capture log;
};

TEST_F(FilesTest, WriteAtomicReplacesTheFileAndLeavesNoTemporary) {
    fs::path p = dir.path() / "data.dat";
    ASSERT_TRUE(Files::WriteAtomic(p, std::string(5000, 'a')));
    ASSERT_TRUE(Files::WriteAtomic(p, std::string("b\0c", 3)));
    EXPECT_EQ(Files::ReadAll(p), std::string("b\0c", 3));
    EXPECT_EQ(Files::ListFiles(dir.path(), ""), std::vector<fs::path>{p});
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
    fs::path p = dir.path() / "data.dat";
    ASSERT_TRUE(Files::WriteAtomic(p, "old"));

    // The temporary file cannot be created.
    fs::create_directory(dir.path() / "data.dat.tmp");
    EXPECT_FALSE(Files::WriteAtomic(p, "new"));
    EXPECT_EQ(Files::ReadAll(p), "old");
    fs::remove(dir.path() / "data.dat.tmp");

    // The write itself fails half-way (the process may write no more than 1000 bytes per file).
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    bool ok = Files::WriteAtomic(p, std::string(100000, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(ok);
    EXPECT_EQ(Files::ReadAll(p), "old");
    EXPECT_FALSE(Files::Exists(dir.path() / "data.dat.tmp"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    // A missing folder is a failure, not a crash.
    EXPECT_FALSE(Files::WriteAtomic(dir.path() / "no" / "such.dat", "x"));
}

// Writes left to the writer thread land in the order asked, also around the caller's own writes,
// and whatever reads a file sees the last write asked for it.
TEST_F(FilesTest, QueuedWritesLandInOrderAndReadsWaitForThem) {
    const fs::path a = dir.path() / "data.dat", b = dir.path() / "prefs.json";
    for (int round = 0; round < 50; ++round) {
        const std::string n = std::to_string(round);
        Files::WriteAtomicLater(a, std::string(20000, 'a') + n);
        Files::WriteAtomicLater(b, "b" + n);
        Files::WriteAtomicLater(a, "a" + n);
        EXPECT_TRUE(Files::Exists(b)) << n;
        EXPECT_EQ(Files::ReadAll(a), "a" + n);
        ASSERT_TRUE(Files::WriteAtomic(b, "sync" + n));
        Files::WriteAtomicLater(a, "last" + n);
        EXPECT_EQ(Files::ReadAll(b), "sync" + n) << "a queued write never lands after a later one";
    }
    EXPECT_TRUE(Files::WaitForWrites());
    EXPECT_EQ(Files::ReadAll(a), "last49");
    EXPECT_EQ(Files::ListFiles(dir.path(), ""), (std::vector<fs::path>{a, b})) << "no temporary left";

    Files::WriteAtomicLater(dir.path() / "no" / "such.dat", "x");
    EXPECT_FALSE(Files::WaitForWrites()) << "a failed queued write is reported once";
    EXPECT_TRUE(Files::WaitForWrites());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Bytes made on the writer thread keep the order of every other write of the file; a make that
// throws fails its write and leaves the file as it was.
TEST_F(FilesTest, QueuedWritesMadeByTheWriterKeepTheirPlace) {
    const fs::path a = dir.path() / "data.dat";
    for (int round = 0; round < 20; ++round) {
        const std::string n = std::to_string(round);
        Files::WriteAtomicLater(a, std::string(20000, 'x') + n);
        Files::WriteAtomicLater(a, [n] { return "made" + n; });
        EXPECT_EQ(Files::ReadAll(a), "made" + n);
        Files::WriteAtomicLater(a, [n] { return "early" + n; });
        Files::WriteAtomicLater(a, "bytes" + n);
        EXPECT_EQ(Files::ReadAll(a), "bytes" + n) << "a made write never lands after a later one";
    }
    EXPECT_TRUE(Files::WaitForWrites());

    Files::WriteAtomicLater(a, []() -> std::string { throw std::runtime_error("no room"); });
    EXPECT_FALSE(Files::WaitForWrites());
    EXPECT_EQ(Files::ReadAll(a), "bytes19");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Appends left to the writer thread keep their place among the file's other writes and appends;
// a later replace of the file wins over them; one that fails is logged without failing the saves.
TEST_F(FilesTest, QueuedAppendsKeepTheirPlaceAmongTheWrites) {
    const fs::path log_ = dir.path() / "analytics.jsonl", other = dir.path() / "data.dat";
    for (int round = 0; round < 20; ++round) {
        const std::string n = std::to_string(round);
        Files::WriteAtomicLater(log_, "start" + n + "\n");
        Files::AppendLater(log_, "a\n");
        Files::AppendLater(log_, "b\n");
        Files::WriteAtomicLater(other, std::string(20000, 'x') + n);
        Files::AppendLater(log_, "c\n");
        ASSERT_TRUE(Files::Append(log_, "now\n"));
        Files::AppendLater(log_, "d\n");
        EXPECT_EQ(Files::ReadAll(log_), "start" + n + "\na\nb\nc\nnow\nd\n");
        Files::AppendLater(log_, "lost\n");
        Files::WriteAtomicLater(log_, "replaced" + n);
        EXPECT_EQ(Files::ReadAll(log_), "replaced" + n);
    }
    EXPECT_TRUE(Files::WaitForWrites());

    Files::AppendLater(dir.path() / "no" / "such.jsonl", "x\n");
    EXPECT_TRUE(Files::WaitForWrites()) << "a lost append is no failed save";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Writes queued while wakes are held (a frame runs) still serve every wait and read at once, and
// land by themselves once the last hold ends, with no one waiting for them.
TEST_F(FilesTest, WritesQueuedUnderAWakeHoldServeWaitsAndLandWhenItEnds) {
    const fs::path a = dir.path() / "data.dat", log_ = dir.path() / "analytics.jsonl";
    std::uint64_t last = 0;
    {
        const Files::WakeHold outer;
        for (int round = 0; round < 20; ++round) {
            const std::string n = std::to_string(round);
            const std::uint64_t w = Files::WriteAtomicLater(a, [n] { return "made" + n; });
            Files::WriteAtomicLater(log_, "start" + n + "\n");
            Files::AppendLater(log_, "a\n");
            Files::WaitForWrite(w);
            EXPECT_TRUE(Files::Finished(w)) << n;
            EXPECT_EQ(Files::ReadAll(log_), "start" + n + "\na\n");
            Files::WriteAtomicLater(a, "held" + n);
            EXPECT_TRUE(Files::WaitForWrites());
            EXPECT_EQ(Files::ReadAll(a), "held" + n);
        }
        const Files::WakeHold inner;
        last = Files::WriteAtomicLater(a, "after the holds");
        Files::AppendLater(log_, "b\n");
    }
    for (int i = 0; i < 10000 && !Files::Finished(last); ++i)  // no wait call: the end of the hold woke it
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Files::Finished(last)) << "a write queued under a hold never started";
    EXPECT_TRUE(Files::WaitForWrites());
    EXPECT_EQ(Files::ReadAll(a), "after the holds");
    EXPECT_EQ(Files::ReadAll(log_), "start19\na\nb\n");
}

TEST_F(FilesTest, ReadExistsRemoveAndMoveAside) {
    fs::path p = dir.path() / "prefs.json";
    EXPECT_FALSE(Files::ReadAll(p));
    EXPECT_FALSE(Files::ReadAll(dir.path()));  // a folder is no file
    ASSERT_TRUE(Files::WriteAtomic(p, ""));
    EXPECT_EQ(Files::ReadAll(p), "");

    ASSERT_TRUE(Files::WriteAtomic(p, "first bad"));
    ASSERT_TRUE(Files::MoveAside(p));
    ASSERT_TRUE(Files::WriteAtomic(p, "second bad"));
    ASSERT_TRUE(Files::MoveAside(p));  // replaces the earlier aside file
    EXPECT_FALSE(Files::Exists(p));
    EXPECT_EQ(Files::ReadAll(dir.path() / "prefs.json.bad"), "second bad");
    EXPECT_FALSE(Files::MoveAside(p));

    EXPECT_TRUE(Files::Remove(dir.path() / "prefs.json.bad"));
    EXPECT_FALSE(Files::Exists(dir.path() / "prefs.json.bad"));
    EXPECT_TRUE(Files::Remove(dir.path() / "prefs.json.bad"));
}

// Holds: exactly these bytes in a regular file, a queued write included.
TEST_F(FilesTest, HoldsOnlyTheSameBytesInARegularFile) {
    const fs::path p = dir.path() / "data.dat";
    ASSERT_TRUE(Files::WriteAtomic(p, "abc"));
    struct Row {
        fs::path path;
        std::string bytes;
        bool holds;
    };
    const std::vector<Row> rows{
        {p, "abc", true}, {p, "abd", false}, {p, "ab", false}, {p, "abcd", false},
        {dir.path() / "none", "", false}, {dir.path(), "", false},
    };
    for (const auto& r : rows) EXPECT_EQ(Files::Holds(r.path, r.bytes), r.holds) << r.path << " " << r.bytes;
    Files::WriteAtomicLater(p, std::string("queued"));
    EXPECT_TRUE(Files::Holds(p, "queued"));
    EXPECT_TRUE(Files::WaitForWrites());
}

TEST_F(FilesTest, ListFilesFiltersByExtensionAndSorts) {
    for (const char* name : {"b.json", "a.json", "c.txt", "d.json.bad"}) ASSERT_TRUE(Files::WriteAtomic(dir.path() / name, "{}"));
    fs::create_directory(dir.path() / "e.json");
    EXPECT_EQ(Files::ListFiles(dir.path(), ".json"),
              (std::vector<fs::path>{dir.path() / "a.json", dir.path() / "b.json"}));
    EXPECT_EQ(Files::ListFiles(dir.path(), "").size(), 4u);
    EXPECT_TRUE(Files::ListFiles(dir.path() / "missing", ".json").empty());
}

TEST_F(FilesTest, SafeJoinKeepsNamesInsideTheFolder) {
    const fs::path base = "/data";
    EXPECT_EQ(Files::SafeJoin(base, "users/u1.json"), fs::path("/data/users/u1.json"));
    EXPECT_EQ(Files::SafeJoin(base, "a..b"), fs::path("/data/a..b"));
    for (const char* bad : {"", "/etc/passwd", "..", "../x", "a/../../x", "a//b", "a/", "./a", "a/.", "a\\..\\b"}) {
        EXPECT_FALSE(Files::SafeJoin(base, bad)) << bad;
    }
    EXPECT_FALSE(Files::SafeJoin(base, std::string_view("a\0b", 3)));
}

TEST_F(FilesTest, SetDataPathCreatesTheFolder) {
    fs::path before = Files::DataPath();
    fs::path p = dir.path() / "nested" / "data";
    EXPECT_TRUE(Files::SetDataPath(p));
    EXPECT_TRUE(fs::is_directory(p));
    EXPECT_EQ(Files::DataPath(), p);
    Files::SetDataPath(before);
}

}  // namespace

// A FIFO in place of a data file would block an ordinary open until a writer comes.
TEST_F(FilesTest, SpecialFilesAreNeitherOpenedNorLeftInTheDataFolder) {
    ASSERT_TRUE(Files::SetDataPath(dir.path()));
    const fs::path fifo = dir.path() / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(Files::ReadAll(fifo));
    EXPECT_TRUE(log.Contains("not a regular file"));
    EXPECT_FALSE(Files::Exists(fifo));
    EXPECT_TRUE(fs::is_fifo(dir.path() / "analytics.jsonl.bad"));

    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(Files::Append(fifo, "{}\n"));
    EXPECT_TRUE(fs::is_fifo(dir.path() / "analytics.jsonl.bad"));
    EXPECT_TRUE(Files::Append(fifo, "{}\n"));  // a fresh regular file
    EXPECT_EQ(Files::ReadAll(fifo), "{}\n");
    Files::SetDataPath({});
}

TEST_F(FilesTest, ReadAllRefusesAFileBeyondItsBound) {
    const fs::path p = dir.path() / "data.dat";
    ASSERT_TRUE(Files::WriteAtomic(p, std::string(100, 'x')));
    EXPECT_EQ(Files::ReadAll(p, 100)->size(), 100u);
    EXPECT_FALSE(Files::ReadAll(p, 99));
    EXPECT_TRUE(log.Contains("more than the 99 bytes allowed"));
    EXPECT_TRUE(Files::Exists(p));  // too big is not moved by the reader
}

TEST_F(FilesTest, AFrozenDiskTakesTheCountedWritesAndThenStandsStill) {
    fs::path a = dir.path() / "a.dat", b = dir.path() / "b.dat";
    Files::FreezeDiskAfter(2);
    EXPECT_TRUE(Files::WriteAtomic(a, "1"));
    EXPECT_TRUE(Files::WriteAtomic(b, "1"));
    EXPECT_TRUE(Files::WriteAtomic(a, "2")) << "reported done, as a killed process never learns otherwise";
    EXPECT_EQ(Files::ReadAll(a), "1");
    EXPECT_EQ(Files::FreezeDiskAfter(-1), 2);
    EXPECT_TRUE(Files::WriteAtomic(a, "3"));
    EXPECT_EQ(Files::ReadAll(a), "3");
    EXPECT_EQ(Files::FreezeDiskAfter(-1), 1) << "counted since the last call";
}
