// The assembled game, run headless as the real app: every link of its layers is set (the ones its
// wiring sets before the first scene and the ones the hub's building sets), and the two features
// that once hung on links nothing set work through taps: a locked booster of the pause panel shows
// its unlock message, and the reward track offers no take-all control, which nothing sells.
#include "ads/rewards/AdsRewardController.h"
#include "app/App.h"
#include "core/DataController.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kitchen/GameController.h"
#include "rewards/popups/FreeRubyVideoRewards.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace jambry;

// One scripted step per frame of the running app, from the first scene on; it asks to quit when done.
std::function<void(int frame)> g_script;

class Script : public engine::Component {
public:
    void Update() override {
        if (g_script) g_script(++frame_);
    }

private:
    int frame_ = 0;
};

// Runs the real app headless, with no ad ever filling, and the script in it for up to frames frames.
int RunApp(const std::filesystem::path& data, int frames, std::optional<std::string> level = std::nullopt) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
            if (!g_script) return;
            auto* obj = engine::GameObject::Create("Script");
            obj->AddComponent<Script>();
            engine::DontDestroyOnLoad(obj);
        });
    }
    engine::Log::SetConsole(false);
    AppOptions o;
    o.headless = true;
    o.frames = frames;
    o.dataDir = data / "save";
    o.level = std::move(level);
    o.ads = "none";  // no interstitial over the panels
    int code = -1;
    {
        App app(o);
        code = app.Run();
    }
    g_script = nullptr;
    return code;
}

std::string ActiveScene() {
    auto* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

bool Shows(const std::string& path) {
    auto* o = engine::GameObject::FindByName(path);
    return o && o->activeInHierarchy();
}

TEST(AssembledGame, LeavesNoLinkUnsetAndTheRewardTrackOffersNoTakeAll) {
    testsupport::TempDir data;
    engine::Log::Capture log;
    std::optional<std::vector<std::string>> unsetAtWiring, unsetInHub;
    bool trackOpen = false, watchShown = false, takeAllShown = true, takeAllTapped = true;
    int hubFrame = 0;
    g_script = [&](int frame) {
        const std::string scene = ActiveScene();
        if (scene == "Start" && !unsetAtWiring) {
            unsetAtWiring = engine::LinkRegistry::Unset();
            // Levels 1-1 to 1-3 won, so the hub shows the video track's button.
            auto* dc = DataController::Instance.get();
            for (int id = 1; id <= 3 && dc; ++id) dc->SetLevelState(1, id, 3);
            if (dc) dc->GetTutorialData().push_back(202);
            engine::SceneManager::LoadScene("MainMenu");
            return;
        }
        if (scene != "MainMenu") return;
        if (!unsetInHub) {
            unsetInHub = engine::LinkRegistry::Unset("MainMenu");
            hubFrame = frame;
        }
        if (frame == hubFrame + 30) {
            auto* track = engine::FindObjectOfType<FreeRubyVideoRewards>();
            if (track) engine::Input::Tap(track->gameObject()->Path());
        }
        if (frame == hubFrame + 90) {
            if (auto* popup = engine::FindObjectOfType<AdsRewardController>()) {
                trackOpen = true;
                watchShown = popup->watchBtn && popup->watchBtn->gameObject()->activeInHierarchy();
                takeAllShown = popup->iapBtn && popup->iapBtn->gameObject()->activeInHierarchy();
                takeAllTapped = popup->iapBtn && engine::Input::Tap(popup->iapBtn->gameObject()->Path());
            }
            engine::World::Current().RequestQuit();
        }
    };
    ASSERT_EQ(RunApp(data.path(), 900), 0);
    ASSERT_TRUE(unsetAtWiring && unsetInHub) << "the hub was not reached";
    EXPECT_THAT(*unsetAtWiring, testing::IsEmpty());
    EXPECT_THAT(*unsetInHub, testing::IsEmpty());
    EXPECT_FALSE(log.Contains("Link not set"));
    ASSERT_TRUE(trackOpen);
    EXPECT_TRUE(watchShown);
    EXPECT_FALSE(takeAllShown);
    EXPECT_FALSE(takeAllTapped);
}

TEST(AssembledGame, ALockedBoosterOfThePausePanelShowsHowItUnlocks) {
    testsupport::TempDir data;
    int playing = 0, paused = 0;
    std::string shown, expected;
    bool messageOpen = false;
    g_script = [&](int frame) {
        const std::string scene = ActiveScene();
        if (scene == "Start" && frame % 30 == 0) engine::Input::Tap("Canvas/PlayBtn");
        auto* game = engine::FindObjectOfType<GameController>();
        if (!game) return;
        if (++playing == 300) engine::Input::Tap("LevelControls/PauseBtn");
        if (playing == 320 && Shows("LevelPopups/PausePanel/Pause")) {
            paused = 1;
            if (!engine::Input::Tap("LevelPopups/PausePanel/Pause/Frame/Booster0")) paused = -10;
        }
        if (playing == 340) {
            auto* message = engine::FindObjectOfType<ItemMessagePanel>();
            messageOpen = message && message->messagePanel && message->messagePanel->activeInHierarchy();
            if (message && message->itemMessage) shown = message->itemMessage->text;
            if (auto* dc = DataController::Instance.get()) {
                paused += !dc->IsItemUnlocked(100000);
                expected = dc->GetItemUnlockMessage(100000).value_or("");
            }
            engine::World::Current().RequestQuit();
        }
    };
    ASSERT_EQ(RunApp(data.path(), 60 * 60, "1-3"), 0);
    ASSERT_EQ(paused, 2) << "the pause panel did not open, or the booster is not locked";
    EXPECT_TRUE(messageOpen);
    EXPECT_NE(expected.find("Unlocks at level"), std::string::npos) << expected;
    EXPECT_EQ(shown, expected);
}

}  // namespace
