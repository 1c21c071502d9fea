// An event restaurant end to end, headless, by the tap-only test player: from the hub the map of
// restaurant 51 opens, its first level starts with Play, is won, and the hub comes back with the
// map open again and the level's key in the event save; the regular "current_level" progress is
// left alone.
#include "app/App.h"
#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/LevelDataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "hub/HubProviders.h"
#include "kitchen/GameController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/app/HeadlessRun.h"
#include "tests/support/kitchen/AutoPlayer.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct EventJourney {
    std::vector<std::string> scenes;
    std::vector<std::string> levels;
    int eventState = -1;
    bool mapReopened = false;
    int currentLevel = -1;
};
EventJourney g_event;

bool TapActive(const std::string& name, const std::string& under) {
    auto* obj = testsupport::HubPlayer::FindActive(name, under);
    return obj && engine::Input::Tap(obj->Path());
}

class EventDriver : public engine::Component {
public:
    void Update() override {
        auto* s = engine::SceneManager::GetActiveScene();
        const std::string name = s ? s->name() : "";
        if (name != lastScene_) {
            lastScene_ = name;
            g_event.scenes.push_back(name);
            if (auto* l = jambry::LevelDataController::instance.get(); l && l->currentLevel && name.rfind("Restaurant", 0) == 0)
                g_event.levels.push_back(std::to_string(l->currentLevel->chapter) + "-" + std::to_string(l->currentLevel->id));
            sceneFrames_ = 0;
            player_ = std::make_unique<testsupport::AutoPlayer>();
        }
        ++sceneFrames_;
        if (engine::FindObjectOfType<jambry::GameController>()) player_->Step();
        if (sceneFrames_ % 12 != 0) return;
        if (name.rfind("Restaurant", 0) == 0) {
            TapActive("ContinueBtn", "EventWinPanel");
            return;
        }
        if (name != "MainMenu" || sceneFrames_ < 150) return;
        auto* events = jambry::EventDataController::Instance.get();
        const bool mapOpen = testsupport::HubPlayer::FindActive("Panel", "EventLevelSelector") != nullptr;
        if (events && events->GetLevelState(51, 1) > 0) {
            g_event.eventState = events->GetLevelState(51, 1);
            g_event.mapReopened = mapOpen;
            g_event.currentLevel = engine::PlayerPrefs::GetInt("current_level", 0);
            engine::World::Current().RequestQuit();
            return;
        }
        if (!mapOpen) {
            // The hub's event button shows only inside the restaurant's weekly window; its action:
            if (!TapActive("EventBtn51", "Hud") && jambry::HubProviders::openEventLevelSelector)
                jambry::HubProviders::openEventLevelSelector(51);
            return;
        }
        if (!testsupport::HubPlayer::FindActive("PlayBtn", "EventLevelSelector")) {
            TapActive("Level1", "EventLevelSelector");
            return;
        }
        TapActive("PlayBtn", "EventLevelSelector");  // a tap while the map still scrolls changes nothing
    }

private:
    std::unique_ptr<testsupport::AutoPlayer> player_ = std::make_unique<testsupport::AutoPlayer>();
    std::string lastScene_;
    int sceneFrames_ = 0;
};

TEST(EndToEndEventMap, AnEventLevelIsWonFromItsMapAndTheMapReopens) {
    testsupport::TempDir data;
    const auto save = data.path() / "save";
    // A fresh start makes the save; then the player is past the first restaurant's tutorials, so
    // the hub opens at once.
    auto g = testsupport::FreshSave(save);
    ASSERT_TRUE(g);
    g->energy = 5;
    for (int id = 1; id <= 12; ++id) g->SetLevelState(1, id, 3);
    g->completedTutorials = {7, 62, 202, 203, 204, 205, 207, 6000, 102000, 102001, 102002};
    ASSERT_TRUE(testsupport::WriteSave(save, *g));
    g_event = {};
    auto o = testsupport::HeadlessOptions(save, 60 * 60 * 6);  // a bound: six minutes of game time
    o.clock = engine::DateTime::FromYmd(2026, 6, 10, 12, 0, 0);  // outside the Christmas window
    ASSERT_EQ(testsupport::RunWithDriver<EventDriver>(o), 0) << engine::Files::ReadAll(save / "jambry.log").value_or("");
    std::string seen;
    for (const auto& s : g_event.scenes) seen += s + " ";
    EXPECT_EQ(g_event.levels, std::vector<std::string>{"51-1"}) << seen;
    EXPECT_EQ(g_event.eventState, 1) << seen;
    EXPECT_TRUE(g_event.mapReopened) << seen;
    EXPECT_EQ(g_event.currentLevel, 0) << "an event start leaves the regular current_level alone";
}

}  // namespace
