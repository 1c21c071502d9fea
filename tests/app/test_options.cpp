// Command-line options: accepted values, rejected values with a one-line reason, the exit codes.
#include "app/App.h"
#include "app/AppOptions.h"
#include "app/ClockOption.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

using jambry::AppOptions;

namespace {

// Checks how the program reads its command line, mostly through tables of argument lists run
// through the parser in a loop. A parse result carries either filled options or an error text, so
// accepted rows look into the options and refused rows look into the text. The later tests go
// through the program's entry point, its choice of default data folder and the clock option. Those
// touch state the whole process shares (stdout, environment variables, the engine clock), so they
// put it back for the tests that run after them.
struct Good {
    std::vector<std::string> args;
    // Left null for a row the parser must refuse; otherwise it inspects the parsed options.
    std::function<bool(const AppOptions&)> holds;
};

TEST(AppOptionsTest, AcceptsEveryOptionWithGoodValues) {
    testsupport::TempDir dir;
    const std::string folder = dir.str();
    const std::string file = (dir.path() / "rc.json").string();
    // The accepted --assets and --remote-config rows name a folder and a file that exist, as the
    // refusing table expects an error for missing paths. The temporary stream closes at the end of
    // this statement, so the content is on disk before the first parse.
    std::ofstream(file) << "{}";
    // Some rows pin rules that are easy to miss: a repeated option takes its last value (--frames
    // 5 then 7 gives 7), "--name=value" works like two arguments, and --help does not excuse an
    // unknown option after it. Seed 4294967295 is the largest 32-bit unsigned value; the refusing
    // table holds the next number up.
    const std::vector<Good> cases = {
        {{}, [](const AppOptions& o) { return !o.headless && !o.frames && o.windowScale == 1.0f && !o.dataDir; }},
        {{"--headless", "--frames", "600"}, [](const AppOptions& o) { return o.headless && o.frames == 600; }},
        {{"--headless", "--realtime"}, [](const AppOptions& o) { return o.headless && o.realtime; }},
        {{"--data-dir", "/tmp/x y"}, [](const AppOptions& o) { return o.dataDir == "/tmp/x y"; }},
        {{"--data-dir=rel/dir"}, [](const AppOptions& o) { return o.dataDir == "rel/dir"; }},
        {{"--assets", folder}, [&](const AppOptions& o) { return o.assetsDir == folder; }},
        {{"--remote-config", file}, [&](const AppOptions& o) { return o.remoteConfig == file; }},
        {{"--backend", "http://127.0.0.1:8080"}, [](const AppOptions& o) { return o.backendUrl == "http://127.0.0.1:8080"; }},
        {{"--backend", "https://example.test/api?x=1"}, [](const AppOptions& o) { return o.backendUrl.has_value(); }},
        {{"--seed", "0"}, [](const AppOptions& o) { return o.seed == 0u; }},
        {{"--seed", "4294967295"}, [](const AppOptions& o) { return o.seed == 4294967295u; }},
        {{"--window-scale", "0.5"}, [](const AppOptions& o) { return o.windowScale == 0.5f; }},
        {{"--window-scale=2"}, [](const AppOptions& o) { return o.windowScale == 2.0f; }},
        {{"--screenshot", "a.png", "--frames", "30"},
         [](const AppOptions& o) { return o.screenshot == "a.png" && o.frames == 30; }},
        {{"--headless", "--dump-tree", "--frames", "1"}, [](const AppOptions& o) { return o.dumpTree && o.frames == 1; }},
        {{"--frames", "5", "--frames", "7"}, [](const AppOptions& o) { return o.frames == 7; }},
        {{"--store", "pending"}, [](const AppOptions& o) { return o.store == "pending"; }},
        {{"--clock", "2026-12-24T18:00:00Z"},
         [](const AppOptions& o) { return o.clock && o.clock->ToString() == "2026-12-24 18:00:00"; }},
        {{}, [](const AppOptions& o) { return o.store == "approve"; }},
        {{"--help", "--bogus-after-help-is-still-an-error"}, nullptr},
        {{"--help"}, [](const AppOptions& o) { return o.help; }},
    };
    for (const auto& c : cases) {
        // The joined arguments serve only as the failure message, to tell which row broke.
        std::string line;
        for (auto& a : c.args) line += a + " ";
        const auto parsed = AppOptions::Parse(c.args);
        // Tested before the call further down, because calling an empty std::function throws.
        if (!c.holds) {
            EXPECT_FALSE(parsed.options) << line;
            continue;
        }
        // An assertion that stops the test, since the next line dereferences the options.
        ASSERT_TRUE(parsed.options) << line << ": " << parsed.error;
        EXPECT_TRUE(c.holds(*parsed.options)) << line;
    }
}

TEST(AppOptionsTest, RejectsBadValuesWithOneLineNamingTheOption) {
    // The second member of a pair is the text the error must contain. The screenshot rows show
    // that the option depends on others: it is refused without --frames, and refused with
    // --headless even when --frames is there, while the accepting table has it with --frames
    // alone.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--store", "ask"}, "--store"},
        {{"--store", "yes"}, "--store"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "+5"}, "--seed"},
        {{"--window-scale", "0"}, "--window-scale"},
        {{"--window-scale", "nan"}, "--window-scale"},
        {{"--window-scale", "inf"}, "--window-scale"},
        {{"--window-scale", "1,5"}, "--window-scale"},
        {{"--window-scale", "9"}, "--window-scale"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--assets", "/no/such/folder"}, "--assets"},
        {{"--remote-config", "/no/such/file.json"}, "--remote-config"},
        {{"--remote-config", "/tmp"}, "--remote-config"},
        {{"--backend", "ftp://host"}, "--backend"},
        {{"--backend", "http://"}, "--backend"},
        {{"--backend", "http://user:pw@host"}, "--backend"},
        {{"--backend", "http://host/a b"}, "--backend"},
        {{"--headless=yes"}, "--headless"},
        {{"--screenshot", "a.png"}, "--screenshot"},
        {{"--headless", "--screenshot", "a.png", "--frames", "3"}, "--screenshot"},
        {{"--clock", "tomorrow"}, "--clock"},
        {{"--clock", "2026-02-30"}, "--clock"},
    };
    for (const auto& [args, names] : cases) {
        const auto parsed = AppOptions::Parse(args);
        // Taking the front is valid because no row here is empty; an empty row would be undefined
        // behaviour.
        EXPECT_FALSE(parsed.options) << args.front();
        EXPECT_NE(parsed.error.find(names), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
    }
}

TEST(AppOptionsTest, MainExitsTwoOnBadOptionsAndZeroOnHelp) {
    // Main takes writable char pointers, which string literals cannot supply, so the arguments
    // live in strings that outlast both calls.
    std::string prog = "jambry", bad = "--frames", val = "none", help = "--help";
    // The program name fills slot 0 and counts towards argc, hence 3 for one option with its
    // value.
    char* badArgs[] = {prog.data(), bad.data(), val.data()};
    EXPECT_EQ(jambry::App::Main(3, badArgs), 2);
    char* helpArgs[] = {prog.data(), help.data()};
    // Capture has to begin before Main prints the usage text, and reading it back ends the
    // capture.
    testing::internal::CaptureStdout();
    EXPECT_EQ(jambry::App::Main(2, helpArgs), 0);
    const std::string usage = testing::internal::GetCapturedStdout();
    for (const char* opt : {"--headless", "--realtime", "--data-dir", "--assets", "--remote-config", "--backend", "--seed",
                            "--window-scale", "--screenshot", "--frames", "--dump-tree", "--help"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

// Restores an environment variable when it goes.
class EnvVar {
public:
    // A null value unsets the variable, which differs from setting it to an empty string. The old
    // value is copied first, because the pointer from getenv may not survive the setenv or
    // unsetenv that follows.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        // A variable that was not set before is removed again rather than left empty.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty when the variable did not exist, as opposed to holding an empty string.
    std::optional<std::string> old_;
};

TEST(AppOptionsTest, DefaultDataFolderFollowsXdgThenHome) {
    EnvVar home("HOME", "/home/player");
    {
        // The inner block ends this override before the next case sets its own value.
        EnvVar xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(jambry::App::DefaultDataDir(), std::filesystem::path("/data/xdg/jambry"));
    }
    // An empty or relative XDG_DATA_HOME counts as not set, so the folder comes from HOME with
    // .local/share added.
    for (const char* ignored : {"", "relative/xdg"}) {
        EnvVar xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(jambry::App::DefaultDataDir(), std::filesystem::path("/home/player/.local/share/jambry")) << ignored;
    }
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    // Overrides HOME a second time. Destruction runs in reverse order, so this one puts back
    // /home/player first and the outer one then restores the real value.
    EnvVar noHome("HOME", nullptr);
    EXPECT_FALSE(jambry::App::DefaultDataDir());
}

}  // namespace

// The game clock option: the forms it reads, each as the UTC time it stands for, and what it refuses.
TEST(ClockOptionTest, ReadsIsoDatesAsUtcAndRefusesTheRest) {
    engine::Clock::SetLocalOffsetMinutes(120);  // local time is UTC + 2 h
    // Text without a zone is read as local time, so 18:00 becomes 16:00 UTC under the 120 minutes
    // set above. A zone in the text replaces that offset: 00:30 at +0130 is 23:00 UTC on the day
    // before.
    const std::vector<std::pair<std::string, std::string>> good = {
        {"2026-12-24", "2026-12-23 22:00:00"},  // local midnight
        {"2026-12-24T18:00", "2026-12-24 16:00:00"},
        {"2026-12-24 18:00:30", "2026-12-24 16:00:30"},
        {"2026-12-24T18:00:00Z", "2026-12-24 18:00:00"},
        {"2026-12-31T23:30:00-01:00", "2027-01-01 00:30:00"},  // across the year end
        {"2027-01-01T00:30:00+0130", "2026-12-31 23:00:00"},
        {"2024-02-29T12:00:00+05", "2024-02-29 07:00:00"},
    };
    for (const auto& [text, utc] : good) {
        const auto t = jambry::ClockOption::Parse(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(t->ToString(), utc) << text;
        EXPECT_EQ(t->kind, engine::DateTimeKind::Utc) << text;
    }
    // Several entries sit right beside an accepted form: 29 February is refused in 2025 but read
    // in leap year 2024, and an hour without minutes fails although a date alone passes.
    for (const std::string bad : {"", "2026", "2026-12", "26-12-24", "2026-13-01", "2025-02-29", "2026-12-24T24:00",
                                  "2026-12-24T18:60", "2026-12-24T18", "2026-12-24T18:00:00.5Z", "2026-12-24T18:00+15:00",
                                  "2026-12-24Z ", "1999-12-31", "9999-12-31", "2026-12-24x"})
        EXPECT_FALSE(jambry::ClockOption::Parse(bad)) << bad;
    // Clears the offset set at the start, so later tests do not inherit it.
    engine::Clock::SetLocalOffsetMinutes(std::nullopt);
}

TEST(ClockOptionTest, ApplyMakesTheClockReadTheGivenTimeAndRunOn) {
    const auto target = engine::DateTime::FromYmd(2026, 12, 31, 23, 59, 0);
    jambry::ClockOption::Apply(target);
    // Seconds from the target to the clock's present reading; a negative value would mean the
    // clock reads earlier than the time it was given.
    const double drift = engine::Clock::UtcNow().SecondsSince(target);
    EXPECT_GE(drift, 0.0);
    EXPECT_LT(drift, 60.0);  // the clock runs on from the set time (generous: a loaded machine)
    // Takes the clock off the set date, since the change would otherwise last for the rest of the
    // process.
    engine::Clock::SetOffsetSeconds(0);
}
