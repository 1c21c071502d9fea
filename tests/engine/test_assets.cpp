/*
 * Checks how asset names turn into files below a root folder: which extension is tried first, what
 * a missing or outside name gives, how a folder is listed and where the default root comes from.
 * The root is static state, so the fixture points it at a temporary folder for a test and resets
 * it afterwards.
 */
#include "engine/Assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Assets;
using engine::Files;

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() {
        engine::Log::SetConsole(false);
        Assets::SetRoot(root.path());
    }
    ~AssetsTest() override { Assets::SetRoot({}); }
    // Writes one asset below the temporary root. The folders are made first because the atomic
    // write fails when the parent is missing.
    void Put(const std::string& rel, std::string_view text) {
        fs::create_directories((root.path() / rel).parent_path());
        ASSERT_TRUE(Files::WriteAtomic(root.path() / rel, text));
    }
    testsupport::TempDir root;
    engine::Log::Capture log;
};

TEST_F(AssetsTest, TextTriesJsonThenTxtThenTheExactName) {
    Put("LevelsData/level_1_1.json", "{\"json\":1}");
    Put("LevelsData/level_1_1.txt", "txt");
    Put("LevelsData/notes.txt", "notes");
    Put("LevelsData/raw", "raw");
    // Both files exist, so this shows the order: .json wins over .txt.
    EXPECT_EQ(Assets::Text("LevelsData/level_1_1"), "{\"json\":1}");
    EXPECT_EQ(Assets::Text("LevelsData/notes"), "notes");
    EXPECT_EQ(Assets::Text("LevelsData/raw"), "raw");
    EXPECT_EQ(Assets::Text("LevelsData/notes.txt"), "notes");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AssetsTest, MissingIsNulloptWithOneWarningEmptyIsEmpty) {
    Put("Config/empty.json", "");
    EXPECT_EQ(Assets::Text("Config/empty"), "");
    EXPECT_TRUE(Assets::Exists("Config/empty"));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(Assets::Text("Config/missing"));
    // Asking whether an asset exists logs nothing, so the single warning below comes from the
    // read.
    EXPECT_FALSE(Assets::Exists("Config/missing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Config/missing"));
}

TEST_F(AssetsTest, PathsLeavingTheRootAreMissing) {
    Put("inside.txt", "secret?");
    fs::path outside = root.path().parent_path() / (root.path().filename().string() + "-outside.txt");
    // The outside file really exists, so the refusals below cannot be explained by a file that is
    // not there.
    ASSERT_TRUE(Files::WriteAtomic(outside, "outside"));
    std::string escape = "../" + root.path().filename().string() + "-outside";
    EXPECT_FALSE(Assets::Text(escape));
    EXPECT_FALSE(Assets::Exists(escape));
    EXPECT_FALSE(Assets::Text(root.path().string() + "/inside"));
    EXPECT_TRUE(Assets::List("..").empty());
    fs::remove(outside);
}

TEST_F(AssetsTest, ListGivesSortedNamesWithoutExtension) {
    Put("LevelsData/level_1_2.json", "{}");
    Put("LevelsData/level_1_10.json", "{}");
    Put("LevelsData/level_1_1.json", "{}");
    Put("LevelsData/level_1_1.txt", "{}");
    Put("LevelsData/.hidden", "");
    Put("LevelsData/sub/inner.json", "{}");
    // Names sort as text, so level_1_10 comes before level_1_2. The .json and .txt of level_1_1
    // give one name, and hidden files and subfolders are left out.
    EXPECT_EQ(Assets::List("LevelsData"),
              (std::vector<std::string>{"level_1_1", "level_1_10", "level_1_2"}));
    EXPECT_TRUE(Assets::List("Nothing").empty());
}

TEST_F(AssetsTest, DefaultRootFollowsTheEnvironment) {
    const char* saved = getenv("JAMBRY_ASSETS");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    std::string keep = saved ? saved : "";
    setenv("JAMBRY_ASSETS", root.str().c_str(), 1);
    // An empty root means the default is looked up again, now with the variable set.
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), root.path());
    if (saved) setenv("JAMBRY_ASSETS", keep.c_str(), 1);
    else unsetenv("JAMBRY_ASSETS");
    Assets::SetRoot({});
    // Without the variable the root is beside the executable or the source tree's; both hold the tables.
    if (!saved) {
        EXPECT_TRUE(fs::exists(Assets::Root() / "Localization" / "en.json"));
    }
}

}  // namespace
