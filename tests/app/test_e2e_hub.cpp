// The game end to end through the hub, headless, in a temporary data folder, by the tap-only test
// player: a fresh start plays the first level, wins, comes back to the hub with the rewards
// applied, starts the next level from the restaurant's map, wins it and comes back to the hub.
#include "app/App.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/MixerAudioBackend.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "kitchen/GameController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/app/HeadlessRun.h"
#include "tests/support/kitchen/AutoPlayer.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Journey {
    std::vector<std::string> scenes;  // each change of the active scene
    std::vector<std::string> levels;  // the level each restaurant scene played
    std::vector<std::string> hubActions;
    int hubVisits = 0;
    int goldInHub = -1;              // gold shown by the HUD at the second hub visit
    int stateOfLevel2 = -1;
    std::string hudGold;
    std::set<std::string> clips;      // every clip played on the way
};
Journey g_journey;

class Driver : public engine::Component {
public:
    void Update() override {
        auto* s = engine::SceneManager::GetActiveScene();
        const std::string name = s ? s->name() : "";
        if (name != lastScene_) {
            lastScene_ = name;
            g_journey.scenes.push_back(name);
            if (auto* l = jambry::LevelDataController::instance.get(); l && l->currentLevel && name.rfind("Restaurant", 0) == 0)
                g_journey.levels.push_back(std::to_string(l->currentLevel->chapter) + "-" + std::to_string(l->currentLevel->id));
            if (name == "MainMenu") ++g_journey.hubVisits;
            level_ = std::make_unique<testsupport::AutoPlayer>();
        }
        if (name == "Start" && engine::Time::frameCount() % 30 == 0) engine::Input::Tap("Canvas/PlayBtn");
        if (engine::Time::frameCount() % 60 == 0)
            for (const auto& p : engine::Audio::History()) g_journey.clips.insert(p.clip);
        if (engine::FindObjectOfType<jambry::GameController>()) level_->Step();
        if (settled_ == 0) hub_.Step();
        if (!hub_.lastAction().empty() &&
            (g_journey.hubActions.empty() || g_journey.hubActions.back() != hub_.lastAction()))
            g_journey.hubActions.push_back(hub_.lastAction());
        auto* dc = jambry::DataController::Instance.get();
        // Done: back in the hub after the second win, with its rewards applied.
        if (name == "MainMenu" && g_journey.hubVisits >= 2 && dc && dc->GetLevelState(1, 2) >= 1 &&
            engine::GameObject::FindByName("Canvas/Hud")) {
            g_journey.stateOfLevel2 = dc->GetLevelState(1, 2);
            g_journey.goldInHub = dc->Gold();
            if (auto* gold = engine::GameObject::FindByName("Canvas/Hud/GoldText"))
                g_journey.hudGold = gold->GetComponent<engine::Text>()->text;
            if (++settled_ > 180) engine::World::Current().RequestQuit();  // the flights land first
        }
    }

private:
    std::unique_ptr<testsupport::AutoPlayer> level_ = std::make_unique<testsupport::AutoPlayer>();
    testsupport::HubPlayer hub_;
    int settled_ = 0;
    std::string lastScene_;
};

TEST(EndToEndHub, AFreshStartPlaysTwoLevelsThroughTheHub) {
    testsupport::TempDir data;
    g_journey = {};
    // A bound: twelve minutes of game time.
    ASSERT_EQ(testsupport::RunWithDriver<Driver>(testsupport::HeadlessOptions(data.path() / "save", 60 * 60 * 12)), 0);
    std::string seen;
    for (const auto& s : g_journey.scenes) seen += s + " ";
    std::string actions;
    for (const auto& a : g_journey.hubActions) actions += a + ", ";
    ASSERT_GE(g_journey.hubVisits, 2) << "scenes: " << seen << "; hub actions: " << actions;
    EXPECT_GE(g_journey.stateOfLevel2, 1) << seen;
    EXPECT_GT(g_journey.goldInHub, 0);
    EXPECT_EQ(g_journey.hudGold, std::to_string(g_journey.goldInHub));  // the HUD counted up to the data
    EXPECT_EQ(g_journey.scenes, (std::vector<std::string>{"Start", "Loading", "Restaurant1_1", "Loading", "MainMenu",
                                                           "Loading", "Restaurant1_1", "Loading", "MainMenu"}))
        << seen;
    EXPECT_EQ(g_journey.levels, (std::vector<std::string>{"1-1", "1-2"}));
    // Level 1-2 starts from the map through the play button's pointer, which does what Play does.
    EXPECT_NE(actions.find("tutorial pointer"), std::string::npos) << actions;
    // Every clip the game played on the way has a sound file.
    EXPECT_GT(g_journey.clips.size(), 5u);
    for (const auto& clip : g_journey.clips)
        EXPECT_TRUE(engine::MixerAudioBackend::FileOf(engine::Assets::Root() / "Audio", clip)) << clip << " has no sound file";
    auto saved = testsupport::ReadSave(data.path() / "save");
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->GetLevelState(1, 1), 1);
    EXPECT_GE(saved->GetLevelState(1, 2), 1);
}

}  // namespace
