// A headless run of the app: the Start scene loads, N frames run, the quit reaches every component,
// and what was set at pause and at quit is in the data folder afterwards.
#include "app/App.h"
#include "core/LevelData.h"
#include "core/LevelDataController.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// What the probe saw during a run.
struct Seen {
    bool active = false;  // add the probe to the next run
    bool startSceneLoaded = false;
    int updates = 0;
    long long quitFrame = -1;
    bool pauseSavedToDisk = false;
    std::string levelWave;  // the first wave of the level open at quit
};
Seen g_seen;

class Probe : public engine::Component {
public:
    void Update() override {
        ++g_seen.updates;
        if (g_seen.updates == 10) {
            engine::PlayerPrefs::SetString("probe.beforePause", "kept");
            engine::World::Current().RaisePause(true);
            const auto onDisk = engine::Files::ReadAll(engine::PlayerPrefs::FilePath());
            g_seen.pauseSavedToDisk = onDisk && onDisk->find("probe.beforePause") != std::string::npos;
            engine::World::Current().RaisePause(false);
        }
    }
    void OnApplicationQuit() override {
        g_seen.quitFrame = engine::Time::frameCount();
        if (auto* levels = jambry::LevelDataController::instance.get(); levels && levels->currentLevel)
            g_seen.levelWave = levels->currentLevel->waves.at(0);
        engine::PlayerPrefs::SetInt("probe.quitHeard", 1);
    }
};

void InstallProbeHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
        if (!g_seen.active) return;
        auto* start = engine::SceneManager::GetSceneByName("Start");
        g_seen.startSceneLoaded = start && start->isLoaded() && start->rootCount() > 0;
        // Kept through the scene changes the game makes on its own.
        auto* probe = engine::GameObject::Create("Probe");
        probe->AddComponent<Probe>();
        engine::DontDestroyOnLoad(probe);
    });
}

class AppRunTest : public ::testing::Test {
protected:
    AppRunTest() {
        engine::Log::SetConsole(false);
        InstallProbeHook();
        g_seen = {};
        g_seen.active = true;
    }
    ~AppRunTest() override { g_seen.active = false; }

    jambry::AppOptions Headless(int frames) {
        jambry::AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.dataDir = data.path() / "save";
        return o;
    }
    testsupport::TempDir data;
};

TEST_F(AppRunTest, RunsTheFramesThenQuitsTheNormalWayKeepingPreferences) {
    {
        jambry::App app(Headless(45));
        EXPECT_EQ(app.Run(), 0);
    }
    EXPECT_TRUE(g_seen.startSceneLoaded);
    EXPECT_EQ(g_seen.updates, 45);
    EXPECT_EQ(g_seen.quitFrame, 45);
    EXPECT_TRUE(g_seen.pauseSavedToDisk);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "save" / "jambry.log"));

    ASSERT_TRUE(engine::PlayerPrefs::Open(data.path() / "save"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("probe.quitHeard"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("probe.beforePause"), "kept");
}

TEST_F(AppRunTest, ALaterRunKeepsWhatAnEarlierOneSaved) {
    {
        jambry::App first(Headless(12));
        ASSERT_EQ(first.Run(), 0);
    }
    engine::PlayerPrefs::DeleteAll();  // in memory only, as in a new process
    g_seen.active = false;
    {
        jambry::App second(Headless(3));
        ASSERT_EQ(second.Run(), 0);
    }
    ASSERT_TRUE(engine::PlayerPrefs::Open(data.path() / "save"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("probe.quitHeard"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("probe.beforePause"), "kept");
}

TEST_F(AppRunTest, ADataFolderThatCannotBeMadeStopsWithExitOne) {
    const auto blocker = data.path() / "file";
    ASSERT_TRUE(engine::Files::WriteAtomic(blocker, "x"));
    auto o = Headless(5);
    o.dataDir = blocker / "save";
    jambry::App app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("data folder"), std::string::npos);
    EXPECT_EQ(g_seen.updates, 0);
}

// --level opened its level before the remote values were active, so a remote level text was
// never played there; a refused --level returned before anything was let go.
TEST_F(AppRunTest, LevelWaitsForTheRemoteValuesAndARefusedOneEndsCleanly) {
    const auto remote = data.path() / "remote.json";
    std::string level = engine::Assets::Text("LevelsData/level_1_2").value_or("");
    ASSERT_NE(level.find("\"1_1_2\""), std::string::npos);
    level.replace(level.find("\"1_1_2\""), 7, "\"3_3_3\"");
    engine::Json values = engine::Json::object();
    values[jambry::LevelData::Key(1, 2)] = level;
    ASSERT_TRUE(engine::Files::WriteAtomic(remote, engine::JsonDump(values)));
    {
        auto o = Headless(240);
        o.level = "1-2";
        o.remoteConfig = remote;
        jambry::App app(o);
        EXPECT_EQ(app.Run(), 0);
    }
    EXPECT_EQ(g_seen.levelWave, "3_3_3");

    auto o = Headless(240);
    o.level = "99-1";
    jambry::App app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--level 99-1"), std::string::npos);
}

}  // namespace
