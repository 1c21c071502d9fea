// The game's start end to end, headless, in a temporary data folder: Start, the loading screen and
// the first scene, with a fresh folder, a won first level, a failing configuration service and a
// damaged save.
#include "app/App.h"
#include "core/DataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Nrbf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kitchen/GameController.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "engine/ui/Text.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/Services.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a run showed, frame by frame.
struct Observed {
    // The startup hooks stay registered once installed, so this flag is what keeps them idle
    // outside this fixture's own tests.
    bool active = false;
    bool failDependencies = false;
    // The default of -1 stands for no tap; a test that wants one sets the frame number before
    // calling Run.
    long long tapPlayAtFrame = -1;
    std::vector<std::string> activeScenes;  // each change of the active scene
    std::vector<std::string> percents;      // each change of the loading label
    std::string finalScene;
    bool levelLoopRan = false;                           // level 1-1's loop played on
    std::vector<jambry::CustomerData> customersInHub;    // the player's customer records, in the hub
};
// Global because the hooks capture nothing and the watcher is made inside the run, while the tests
// read the results after the App of that run is gone.
Observed g_run;

// Samples the running game once a frame into g_run. It lives on an object kept across scene loads,
// so one watcher sees the whole way from the first scene to the last.
class Watcher : public engine::Component {
public:
    void Update() override { Look(); }
    // Looks once more, so a change made after the last Update is still recorded. finalScene is set
    // only here and stays empty if the run ends without this call.
    void OnApplicationQuit() override {
        Look();
        auto* s = engine::SceneManager::GetActiveScene();
        g_run.finalScene = s ? s->name() : "";
    }

private:
    static void Look() {
        auto* s = engine::SceneManager::GetActiveScene();
        const std::string name = s ? s->name() : "";
        // Compares with the last entry only: staying in a scene adds nothing, while coming back to
        // an earlier one adds its name again.
        if (g_run.activeScenes.empty() || g_run.activeScenes.back() != name) g_run.activeScenes.push_back(name);
        // Looked up by name rather than taken from the active scene, so the label is read whenever
        // that scene can be found, active or not.
        if (auto* loading = engine::SceneManager::GetSceneByName("Loading")) {
            auto* obj = loading->Find("Canvas/Bar/Percent");
            auto* label = obj ? obj->GetComponent<engine::Text>() : nullptr;
            if (label && (g_run.percents.empty() || g_run.percents.back() != label->text))
                g_run.percents.push_back(label->text);
        }
        // The test for equality confines the tap to that one frame, so a Play button that is not
        // there yet is not tried again later.
        if (engine::Time::frameCount() == g_run.tapPlayAtFrame) engine::Input::Tap("Canvas/PlayBtn");
        // A person follows the first-play tutorial: taps the step the hand points at.
        if (engine::Time::frameCount() % 6 == 0)
            for (auto* t : engine::FindObjectsOfType<jambry::ScriptedTutorial>())
                if (auto* step = t->shown(); step && step->activeInHierarchy())
                    if (auto* tap = step->Find("TutorialTap")) engine::Input::Tap(tap->Path());
        // Latches: once level 1-1 has been seen playing with more than 1 on its play time, later
        // frames cannot clear it.
        if (auto* game = engine::FindObjectOfType<jambry::GameController>())
            if (game->isPlaying && game->playTime > 1 && game->levelData.chapter == 1 && game->levelData.id == 1)
                g_run.levelLoopRan = true;
        // Overwritten at every look in the hub, so the last state seen there remains. It stays
        // empty if the hub is never reached.
        if (name == "MainMenu" && jambry::DataController::Instance)
            g_run.customersInHub = jambry::DataController::Instance->gameData.customerDatas;
    }
};

// The fixture's constructor calls this for every test. Without the static flag each call would add
// the hooks again, and a later run would get several watchers.
void InstallWatcher() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::World::RegisterStartupHook(engine::StartupHook::BeforeSceneLoad, [] {
        if (!g_run.active) return;
        // A bare scene takes the hub's place only if none is registered under that name, so a real
        // hub is left as it is.
        if (!engine::SceneManager::IsRegistered("MainMenu"))
            engine::SceneManager::Register("MainMenu", [](engine::Scene&) { engine::GameObject::Create("Hub"); });
        // Done before the first scene loads, so the failing service is already in place when the
        // start screen comes up.
        if (g_run.failDependencies) {
            auto remote = std::make_unique<platform::LocalRemoteConfig>(
                platform::LocalRemoteConfig::DefaultSource(engine::Files::DataPath()));
            remote->SetDependencyFails(true);
            platform::Services::SetRemoteConfig(std::move(remote));
        }
    });
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
        if (!g_run.active) return;
        auto* obj = engine::GameObject::Create("Watcher");
        obj->AddComponent<Watcher>();
        engine::DontDestroyOnLoad(obj);
    });
}

// Each test has its own temporary folder, and the runs within one test share it. That is how a
// second start finds what the first one saved.
class EndToEndStartup : public ::testing::Test {
protected:
    EndToEndStartup() {
        engine::Log::SetConsole(false);
        InstallWatcher();
        // The reset also clears active, so the flag has to be set after it.
        g_run = {};
        g_run.active = true;
    }
    ~EndToEndStartup() override { g_run.active = false; }

    // Builds a new App for each call but leaves g_run alone; a test that runs twice resets it in
    // between.
    int Run(int frames) {
        jambry::AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.dataDir = Folder();
        jambry::App app(o);
        return app.Run();
    }
    // Only names the folder. A test that writes there before its first run has to create it.
    std::filesystem::path Folder() const { return data.path() / "save"; }
    std::optional<jambry::GameData> Saved() const {
        auto bytes = engine::Files::ReadAll(Folder() / "data.dat");
        if (!bytes) return std::nullopt;
        return jambry::DataController::DecodeSave(*bytes);
    }
    // A missing log reads as empty, so a search for a message then fails the test instead of
    // crashing it.
    std::string Log() const { return engine::Files::ReadAll(Folder() / "jambry.log").value_or(""); }

    testsupport::TempDir data;
};

TEST_F(EndToEndStartup, FreshStartReachesTheFirstLevelSceneThroughTheLoadingScreen) {
    ASSERT_EQ(Run(240), 0);
    EXPECT_EQ(g_run.activeScenes, (std::vector<std::string>{"Start", "Loading", "Restaurant1_1"}));
    EXPECT_EQ(g_run.finalScene, "Restaurant1_1");
    // Guards the iterator arithmetic below: with fewer than four labels, end() - 4 would point
    // before the beginning.
    ASSERT_GE(g_run.percents.size(), 4u);
    std::vector<std::string> tail(g_run.percents.end() - 4, g_run.percents.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"82%", "88%", "94%", "100%"}));
    auto saved = Saved();
    ASSERT_TRUE(saved) << "a fresh start writes a save";
    EXPECT_EQ(saved->energy, 5);
    EXPECT_FALSE(saved->userID.empty());
}

TEST_F(EndToEndStartup, AFreshStartPlaysLevelOneOneInTheFirstKitchen) {
    // The longer run leaves room for the tutorial, whose steps the watcher taps on every sixth
    // frame: at most about 150 tries in 900 frames.
    ASSERT_EQ(Run(900), 0);
    EXPECT_EQ(g_run.finalScene, "Restaurant1_1");
    EXPECT_TRUE(g_run.levelLoopRan) << "the first start reaches a running level loop";
}

TEST_F(EndToEndStartup, CustomerRecordsAndAnUnlockedSkinSurviveStartHubQuitStart) {
    // A short first run produces a valid save, which is then edited and written back.
    ASSERT_EQ(Run(60), 0);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    saved->SetLevelState(1, 1, 1);
    saved->customerDatas = {{100, true}, {310000, true}};
    saved->customerCollection = {310000};
    ASSERT_TRUE(engine::Files::WriteAtomic(Folder() / "data.dat", jambry::DataController::EncodeSave(*saved)));
    auto hasRecords = [](const std::vector<jambry::CustomerData>& records) {
        auto unlocked = [&](int id) {
            return std::any_of(records.begin(), records.end(),
                               [&](const jambry::CustomerData& c) { return c.customerId == id && c.isUnlock; });
        };
        return unlocked(100) && unlocked(310000);
    };
    // The second start reads what the first one wrote, so records dropped while saving would show
    // up there.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        g_run = {};
        g_run.active = true;
        ASSERT_EQ(Run(240), 0);
        EXPECT_EQ(g_run.finalScene, "MainMenu");
        EXPECT_TRUE(hasRecords(g_run.customersInHub));
        ASSERT_TRUE(Saved());
        EXPECT_TRUE(hasRecords(Saved()->customerDatas));
    }
}

TEST_F(EndToEndStartup, AWonFirstLevelStartsInTheHub) {
    ASSERT_EQ(Run(240), 0);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    saved->SetLevelState(1, 1, 1);
    ASSERT_TRUE(engine::Files::WriteAtomic(Folder() / "data.dat", jambry::DataController::EncodeSave(*saved)));

    g_run = {};
    g_run.active = true;
    ASSERT_EQ(Run(240), 0);
    EXPECT_EQ(g_run.finalScene, "MainMenu");
    EXPECT_EQ(Saved()->GetLevelState(1, 1), 1);
}

TEST_F(EndToEndStartup, AFailedDependencyCheckWaitsOnTheStartScreenForPlay) {
    g_run.failDependencies = true;
    ASSERT_EQ(Run(240), 0);
    EXPECT_EQ(g_run.finalScene, "Start");
    EXPECT_FALSE(engine::Files::Exists(Folder() / "data.dat"));
    EXPECT_NE(Log().find("dependencies"), std::string::npos);

    // The first run left no save, so this one is again a fresh start; the tap at frame 100 leaves
    // 140 frames to reach the level.
    g_run = {};
    g_run.active = true;
    g_run.failDependencies = true;
    g_run.tapPlayAtFrame = 100;
    ASSERT_EQ(Run(240), 0);
    EXPECT_EQ(g_run.finalScene, "Restaurant1_1");
    EXPECT_TRUE(Saved());
}

TEST_F(EndToEndStartup, ADamagedSaveIsMovedAsideAndThePlayerReset) {
    std::filesystem::create_directories(Folder());
    const std::string garbage = "\x01\x02 this is not a save";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the run reads them.
    std::ofstream(Folder() / "data.dat", std::ios::binary) << garbage;
    ASSERT_EQ(Run(240), 0);
    EXPECT_EQ(engine::Files::ReadAll(Folder() / "data.dat.bad").value_or(""), garbage);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->energy, 5);
    EXPECT_EQ(saved->GetLevelState(1, 1), 0);
    EXPECT_EQ(g_run.finalScene, "Restaurant1_1");
    EXPECT_NE(Log().find("data.dat.bad"), std::string::npos);
}

}  // namespace
