/*
 * Exercises the stored preferences through a real prefs.json in a temporary folder: typed values
 * are set in memory, saved, and read back by a new Open. The store is reached through static
 * calls, so its values outlive a single test and the fixture clears them. To show that a value
 * came from the file, several tests empty the memory with DeleteAll before opening again. A queued
 * save has to be waited for before the file is read.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Files;
using engine::PlayerPrefs;

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() {
        engine::Log::SetConsole(false);
        PlayerPrefs::Open(dir.path());
    }
    // Runs while dir still exists. DeleteAll empties the values in memory and leaves the file
    // alone, which the tests that reopen rely on.
    ~PrefsTest() override { PlayerPrefs::DeleteAll(); }
    testsupport::TempDir dir;
    engine::Log::Capture log;
};

TEST_F(PrefsTest, ValuesRoundTripByTypeThroughTheFile) {
    PlayerPrefs::SetInt("MAX_ENERGY", 5);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("event_time_stamp", 0.1f);
    PlayerPrefs::SetFloat("big", 3.4e38f);
    PlayerPrefs::SetString("LANG", "vi \"quoted\" \xC3\xA9");
    PlayerPrefs::SetString("empty", "");
    // Visible at once, before any save.
    EXPECT_EQ(PlayerPrefs::GetInt("MAX_ENERGY"), 5);
    ASSERT_TRUE(PlayerPrefs::Save());

    auto text = Files::ReadAll(dir.path() / "prefs.json");
    ASSERT_TRUE(text);
    // 0.1f widened to double is 0.10000000149..., so the text must hold the short form, which
    // still reads back as the same float.
    EXPECT_NE(text->find("\"event_time_stamp\":0.1"), std::string::npos) << *text;
    EXPECT_EQ(text->find("0.10000000149"), std::string::npos);

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("MAX_ENERGY"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("event_time_stamp"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3.4e38f);
    EXPECT_EQ(PlayerPrefs::GetString("LANG"), "vi \"quoted\" \xC3\xA9");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty string is a stored value, so the default is not used.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A save that would write what the file holds already leaves it be; a change, or a file gone, is written.
TEST_F(PrefsTest, SaveWritesOnlyAChange) {
    const auto file = dir.path() / "prefs.json";
    struct Row {
        const char* step;
        std::function<void()> change;
        int writes;
    };
    // The rows run in order, each from the state the last one left: setting 1 again costs no
    // write, 2 costs one, and a removed file costs one though the values are unchanged.
    const std::vector<Row> rows{
        {"first", [] { PlayerPrefs::SetInt("a", 1); }, 1},
        {"unchanged", [] {}, 0},
        {"set to the same", [] { PlayerPrefs::SetInt("a", 1); }, 0},
        {"changed", [] { PlayerPrefs::SetInt("a", 2); }, 1},
        {"file gone", [&] { Files::Remove(file); }, 1},
    };
    for (const auto& r : rows) {
        r.change();
        // Called after the change so that the count starts afresh here; the call after Save then
        // returns only the writes Save made.
        Files::FreezeDiskAfter(-1);
        ASSERT_TRUE(PlayerPrefs::Save()) << r.step;
        EXPECT_EQ(Files::FreezeDiskAfter(-1), r.writes) << r.step;
    }
    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 2);
}

TEST_F(PrefsTest, GetGivesTheDefaultForMissingKeysAndOtherTypes) {
    PlayerPrefs::SetInt("n", 3);
    PlayerPrefs::SetString("s", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    // The int 3 is not converted to 3.0: a key asked for as another type gives the default, as a
    // missing one does.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    // Setting another type replaces the value.
    PlayerPrefs::SetFloat("n", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("n"), 2.5f);
    PlayerPrefs::DeleteKey("n");
    EXPECT_FALSE(PlayerPrefs::HasKey("n"));
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
}

TEST_F(PrefsTest, ReopenWithoutSaveKeepsTheLastSavedState) {
    PlayerPrefs::SetInt("gold", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("gold", 250);
    PlayerPrefs::SetString("new", "x");
    PlayerPrefs::DeleteAll();
    // The app is killed here: nothing else reaches the file.
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
}

// A queued save writes the values as they were when it was asked for, in its place among the saves.
TEST_F(PrefsTest, QueuedSaveWritesTheValuesOfItsMomentInOrder) {
    PlayerPrefs::SetInt("gold", 100);
    ASSERT_TRUE(PlayerPrefs::SaveLater());
    PlayerPrefs::SetInt("gold", 250);  // after the queued save, never saved
    PlayerPrefs::SetString("new", "x");
    // Without this wait Open could read the file before the queued write has landed.
    ASSERT_TRUE(Files::WaitForWrites());
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));

    // A save asked for after a queued one is what the file keeps.
    PlayerPrefs::SetInt("gold", 300);
    ASSERT_TRUE(PlayerPrefs::SaveLater());
    PlayerPrefs::SetInt("gold", 400);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Lets a late queued write of 300 land first, so saves out of order would show as 300 instead
    // of 400.
    ASSERT_TRUE(Files::WaitForWrites());
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 400);
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndReplacedByDefaults) {
    // A cut-off object, an array at the top, an array where a section needs an object, and bytes
    // that are not UTF-8.
    for (const char* bad : {"{\"ints\":{\"a\":1", "[1,2]", "{\"ints\":[]}", "\xFF\xFE"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        ASSERT_TRUE(Files::WriteAtomic(dir.path() / "prefs.json", bad));
        EXPECT_FALSE(PlayerPrefs::Open(dir.path()));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // Each round finds its own text here, so a newer bad file replaces the one set aside
        // before.
        EXPECT_EQ(Files::ReadAll(dir.path() / "prefs.json.bad"), bad);
        EXPECT_FALSE(Files::Exists(dir.path() / "prefs.json"));
    }
    // After a failed Open the store is still usable and saves to the same folder.
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

// 50k entries took many seconds to read and to write back: both are single passes now.
TEST_F(PrefsTest, ManyEntriesReadAndSaveInOnePass) {
    std::string text = R"({"ints":{)";
    for (int i = 0; i < 50000; ++i) text += fmt::format("{}\"k{}\":{}", i ? "," : "", i, i);
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "prefs.json", text + "}}"));
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("k49999"), 49999);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("k12345"), 12345);
}

TEST_F(PrefsTest, BadEntriesAreDroppedOneByOne) {
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "prefs.json",
                                   R"({"ints":{"ok":1,"frac":1.5,"huge":4294967296,"text":"1"},)"
                                   R"("floats":{"f":2,"g":"x"},"strings":{"s":"y","t":3},"other":1})"));
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "y");
    for (const char* gone : {"frac", "huge", "text", "g", "t"}) EXPECT_FALSE(PlayerPrefs::HasKey(gone)) << gone;
    // The five are 1.5, which is no integer, 4294967296, which is 2^32 and past the int32 range,
    // and three values of the wrong JSON type. The integer 2 is accepted as a float, and the
    // unknown section "other" adds no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 5);
}

}  // namespace
