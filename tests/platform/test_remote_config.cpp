/*
 * Tests LocalRemoteConfig against a JSON file in the data folder that stands in for the remote
 * source. Values pass through two stages: a fetch reads the file and answers kAnswerFrames frames
 * later, then Activate makes the fetched values visible to GetValue, with defaults filling in for
 * keys the source lacks. Skipping Activate leaves the earlier values in place. The tests follow
 * that path through success, failure, cached fetches, damaged or very large sources, and a file
 * that belongs to the user.
 */
#include "engine/Files.h"
#include "platform/LocalRemoteConfig.h"
#include "tests/platform/PlatformTest.h"

using namespace platform;

namespace {

class RemoteConfigTest : public platformtest::PlatformTest {
protected:
    // ASSERT_TRUE needs a function that returns void, and a failure here ends only this helper;
    // the calling test goes on.
    void WriteSource(std::string_view text) { ASSERT_TRUE(engine::Files::WriteAtomic(source, text)); }

    // Fetches and steps frames until the answer; the answer.
    bool FetchNow(double cacheAge = 0) {
        // The callback writes to this local by reference, so the frames have to be stepped before
        // the function returns. If no answer arrives, the test fails and the result counts as
        // false.
        std::optional<bool> answer;
        config.Fetch(cacheAge, [&](bool ok) { answer = ok; });
        // The answer must not come from inside Fetch, even when the fetch fails or is met from the
        // cache.
        EXPECT_FALSE(answer.has_value());
        Frames(LocalRemoteConfig::kAnswerFrames);
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(false);
    }

    // Declared before `config`, because members are initialised in order of declaration and
    // `config` is built from this path.
    std::filesystem::path source = LocalRemoteConfig::DefaultSource(data.path());
    LocalRemoteConfig config{source};
};

TEST_F(RemoteConfigTest, FetchedValuesAreServedOnlyAfterActivate) {
    WriteSource(R"({"item_config":"remote items","level_1_2":{"goal":3},"count":5,"flag":true,"empty":""})");
    config.SetDefaults({{"item_config", "default items"}, {"only_default", "d"}});
    EXPECT_EQ(config.GetValue("item_config"), "default items");
    EXPECT_EQ(config.GetValue("absent"), "");

    std::optional<bool> answer;
    config.Fetch(0, [&](bool ok) { answer = ok; });
    // Stopping one frame short and then stepping one more pins the delay to exactly kAnswerFrames.
    Frames(LocalRemoteConfig::kAnswerFrames - 1);
    EXPECT_FALSE(answer.has_value());  // answers come a few frames later
    Frames(1);
    ASSERT_EQ(answer, true);
    EXPECT_EQ(config.GetValue("item_config"), "default items");  // fetched, not active

    std::optional<bool> changed;
    config.Activate([&](bool c) { changed = c; });
    // No frame has passed since Activate: the values switch inside the call, and only its callback
    // waits.
    EXPECT_EQ(config.GetValue("item_config"), "remote items");
    EXPECT_EQ(config.GetValue("level_1_2"), R"({"goal":3})");  // non-text values as their JSON text
    EXPECT_EQ(config.GetValue("count"), "5");
    EXPECT_EQ(config.GetValue("flag"), "true");
    EXPECT_EQ(config.GetValue("empty"), "");
    EXPECT_EQ(config.GetValue("only_default"), "d");
    EXPECT_EQ(config.GetValue("absent"), "");
    // The keys of the source and the defaults are merged and sorted. "item_config" is in both but
    // listed once, and "empty" is listed although GetValue gives the same "" for it as for an
    // absent key.
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"count", "empty", "flag", "item_config", "level_1_2", "only_default"}));
    Frames(LocalRemoteConfig::kAnswerFrames);
    EXPECT_EQ(changed, true);

    // Activating again without a new fetch changes nothing.
    config.Activate([&](bool c) { changed = c; });
    Frames(LocalRemoteConfig::kAnswerFrames);
    EXPECT_EQ(changed, false);
    EXPECT_EQ(config.GetValue("count"), "5");
}

TEST_F(RemoteConfigTest, FailuresLeaveTheActiveValuesAlone) {
    WriteSource(R"({"k":"first"})");
    ASSERT_TRUE(FetchNow());
    config.Activate();
    WriteSource(R"({"k":"second"})");

    // The source already holds "second", so a failed fetch that still took in the file would show
    // up after the Activate below.
    config.SetFetchFails(true);
    EXPECT_FALSE(FetchNow());
    config.SetFetchFails(false);
    device->SetReachable(false);
    EXPECT_FALSE(FetchNow());  // no network, no fetch
    device->SetReachable(true);
    config.Activate();
    EXPECT_EQ(config.GetValue("k"), "first");

    std::optional<DependencyStatus> status;
    config.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    Frames(LocalRemoteConfig::kAnswerFrames);
    EXPECT_EQ(status, DependencyStatus::Available);
    config.SetDependencyFails(true);
    config.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    Frames(LocalRemoteConfig::kAnswerFrames);
    EXPECT_EQ(status, DependencyStatus::UnavailableOther);
}

TEST_F(RemoteConfigTest, CacheAgeReusesAYoungFetch) {
    WriteSource(R"({"k":"first"})");
    ASSERT_TRUE(FetchNow(0));
    WriteSource(R"({"k":"second"})");
    ASSERT_TRUE(FetchNow(3600));  // young enough: the file is not read again
    config.Activate();
    EXPECT_EQ(config.GetValue("k"), "first");
    // An age of 0 accepts no earlier fetch, so this one reads the file again and picks up
    // "second".
    ASSERT_TRUE(FetchNow(0));
    config.Activate();
    EXPECT_EQ(config.GetValue("k"), "second");
}

TEST_F(RemoteConfigTest, UnreadableSourceIsKeptAsideAndServesNothing) {
    // An object cut short, an array, a bare string, and bytes that are not valid UTF-8. Only a
    // JSON object is accepted at the top level.
    for (const char* bad : {"{\"k\": ", "[1,2,3]", "\"text\"", "\xff\xfe{}"}) {
        SCOPED_TRACE(bad);
        WriteSource(bad);
        engine::Log::Capture log;
        // A damaged source still answers true: it counts as a fetch without values, unlike a lost
        // network, which answers false.
        EXPECT_TRUE(FetchNow());
        config.Activate();
        EXPECT_EQ(config.GetValue("k"), "");
        // The file is moved, not copied, so after the last round there is no source left for the
        // check without a file.
        EXPECT_FALSE(engine::Files::Exists(source));
        EXPECT_EQ(engine::Files::ReadAll(source.string() + ".bad"), bad);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    // No file at all is a fetch with no values, not an error.
    engine::Log::Capture log;
    EXPECT_TRUE(FetchNow());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// A deep file overflowed the stack when parsed and when its values were dumped; 200k keys froze.
TEST_F(RemoteConfigTest, DeepOrVeryWideSourcesAreBoundedAndNeverRecursedInto) {
    {
        // The 150000 nested arrays are far beyond the 256 levels named in the log, and the whole
        // file is refused, so "k" has no value.
        WriteSource("{\"k\":" + std::string(150000, '[') + std::string(150000, ']') + "}");
        engine::Log::Capture log;
        EXPECT_TRUE(FetchNow());
        config.Activate();
        EXPECT_EQ(config.GetValue("k"), "");
        EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
        EXPECT_TRUE(engine::Files::Exists(source.string() + ".bad"));
    }
    std::string wide = "{";
    // Builds {"k0":[0],"k1":[1],...} with a comma before every entry but the first. The values are
    // arrays, so each has to be served as JSON text.
    for (int i = 0; i < 200000; ++i) wide += fmt::format("{}\"k{}\":[{}]", i ? "," : "", i, i);
    WriteSource(wide + "}");
    EXPECT_TRUE(FetchNow());
    config.Activate();
    EXPECT_EQ(config.GetValue("k199999"), "[199999]");
    EXPECT_EQ(config.Keys().size(), 200000u);
}

TEST_F(RemoteConfigTest, AUsersOwnUnreadableFileIsReportedAndLeftAsItIs) {
    const auto own = data.path() / "mine.json";
    ASSERT_TRUE(engine::Files::WriteAtomic(own, "{\"k\": "));
    // SourceKind::User is what changes the outcome: the fault is logged, but the file is neither
    // moved nor altered.
    LocalRemoteConfig users{own, LocalRemoteConfig::SourceKind::User};
    // The second run shows that the file is still in place and that its fault is reported again.
    for (int run = 0; run < 2; ++run) {
        engine::Log::Capture log;
        std::optional<bool> answer;
        users.Fetch(0, [&](bool ok) { answer = ok; });
        Frames(LocalRemoteConfig::kAnswerFrames);
        EXPECT_EQ(answer, true);
        users.Activate();
        EXPECT_EQ(users.GetValue("k"), "");
        EXPECT_EQ(engine::Files::ReadAll(own), "{\"k\": ");
        EXPECT_FALSE(engine::Files::Exists(own.string() + ".bad"));
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("mine.json is not a JSON object (")) << "the error names the file and the fault";
    }
}

}  // namespace
