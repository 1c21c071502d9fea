#include "engine/Localization.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Assets;
using engine::Files;
using engine::Localization;

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        engine::Log::SetConsole(false);
        Assets::SetRoot(root.path());
    }
    ~LocalizationTest() override {
        Assets::SetRoot({});
        Localization::SetLanguage("en");
        Localization::Reload();
    }
    void Put(const std::string& rel, std::string_view text) {
        fs::create_directories((root.path() / rel).parent_path());
        ASSERT_TRUE(Files::WriteAtomic(root.path() / rel, text));
    }
    testsupport::TempDir root;
};

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKey) {
    Put("Localization/en.json", R"({"play":"Play","quit":"Quit","n":3})");
    Put("Localization/vi.json", R"({"play":"Chơi"})");
    Localization::Reload();
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Get("play"), "Play");

    Localization::SetLanguage("vi");
    EXPECT_EQ(Localization::CurrentLanguage(), "vi");
    EXPECT_EQ(Localization::Get("play"), "Chơi");
    EXPECT_EQ(Localization::Get("quit"), "Quit");
    EXPECT_EQ(Localization::Get("unknown_key"), "unknown_key");
    EXPECT_EQ(Localization::Get("n"), "n");  // not a text

    // A language without a table speaks English; a code that is no plain name is refused.
    Localization::SetLanguage("fr");
    EXPECT_EQ(Localization::Get("play"), "Play");
    Localization::SetLanguage("../en");
    EXPECT_EQ(Localization::CurrentLanguage(), "fr");

    Put("Localization/fr.json", R"({"play":"Jouer"})");
    Localization::Reload();
    EXPECT_EQ(Localization::Get("play"), "Jouer");
}

// GetOr: the text where a table has one, else the caller's fallback (also for an empty text or key).
TEST_F(LocalizationTest, GetOrFallsBackOnlyWhereNoTableHasAText) {
    Put("Localization/en.json", R"({"play":"Play","blank":""})");
    Put("Localization/vi.json", R"({"play":"Chơi"})");
    Localization::Reload();
    Localization::SetLanguage("vi");
    EXPECT_EQ(Localization::GetOr("play", "Go"), "Chơi");
    EXPECT_EQ(Localization::GetOr("unknown_key", "Go"), "Go");
    EXPECT_EQ(Localization::GetOr("blank", "Go"), "Go");
    EXPECT_EQ(Localization::GetOr("", "Go"), "Go");
}

}  // namespace

namespace {

// A language's own name as its table would give it: the last of repeated keys, no name for a value
// that is no text or sits deeper, and none (with an error) for a table that does not read.
TEST_F(LocalizationTest, LanguageNameReadsAsTheLoadedTableWould) {
    struct Row {
        const char* text;
        const char* name;
        bool error;
    };
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::vector<Row> rows{
        {R"({"play":"Jouer","language_name":"Français"})", "Français", false},
        {R"({"language_name":"A","x":{"language_name":"B"},"language_name":"C"})", "C", false},
        {R"({"language_name":"A","language_name":5})", "", false},
        {R"({"x":{"language_name":"B"},"y":["language_name"]})", "", false},
        {R"({"language_name":{"a":"b"}})", "", false},
        {R"({"language_name":"Français",)", "", true},
        {R"(["language_name","x"])", "", true},
        {R"("language_name")", "", true},
        {"", "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        Put("Localization/fr.json", r.text);
        engine::Log::Capture log;
        EXPECT_EQ(Localization::LanguageName("fr"), r.name);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), r.error ? 1 : 0);
    }
    Put("Localization/fr.json", R"({"language_name":"Français","x":)" + deep + "}");
    EXPECT_EQ(Localization::LanguageName("fr"), "") << "nested deeper than a table may be";
    EXPECT_EQ(Localization::LanguageName("de"), "") << "no table";
}

}  // namespace
