// A new player's road, end to end through the hub, headless, by the tap-only test players: from a
// fresh start through every level of restaurant 1 and the first of restaurant 2, with every
// tutorial the road meets followed by taps: the first-play scenes of levels 1-1 to 1-3 (each
// serving what it teaches), the restaurant pointer, the season pass invitation, the piggy bank
// intro, the tools lesson (the tab pointer and the toaster's and the plates' upgrades), level 1-6's
// pointer back to its second round, level 2-1's station lesson and the ice-cream truck's tutorial
// after it. No lesson skips a step.
#include "app/App.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kitchen/GameController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Road {
    bool active = false;
    std::vector<std::string> scenes;   // the restaurant scenes played, in order
    std::set<std::string> hubActions;  // what the hub player tapped
    std::vector<std::string> lastActions;  // the last taps, in order (to tell where a road stopped)
    std::set<int> served;              // dishes served in the first-play scenes
    bool done = false;
    std::string stall;  // what showed when the road stopped
};
Road g_road;

class RoadDriver : public engine::Component {
public:
    void Update() override {
        auto* s = engine::SceneManager::GetActiveScene();
        const std::string name = s ? s->name() : "";
        if (name != lastScene_) {
            lastScene_ = name;
            if (name.rfind("Restaurant", 0) == 0) g_road.scenes.push_back(name);
            level_ = std::make_unique<testsupport::AutoPlayer>();
        }
        if (name == "Start" && engine::Time::frameCount() % 30 == 0) engine::Input::Tap("Canvas/PlayBtn");
        auto* game = engine::FindObjectOfType<jambry::GameController>();
        if (game) {
            level_->Step();
            if (name.find('_') != std::string::npos)
                for (int dish : game->servedFoods) g_road.served.insert(dish);
        }
        hub_.Step();
        if (!hub_.lastAction().empty() && (g_road.lastActions.empty() || g_road.lastActions.back() != hub_.lastAction())) {
            g_road.hubActions.insert(hub_.lastAction());
            g_road.lastActions.push_back(hub_.lastAction());
            if (g_road.lastActions.size() > 12) g_road.lastActions.erase(g_road.lastActions.begin());
        }
        // Nothing tapped for a minute outside play: note what shows.
        if (hub_.lastAction() != lastAction_ || (game && game->isPlaying)) {
            lastAction_ = hub_.lastAction();
            idle_ = 0;
        } else if (++idle_ == 3600 && g_road.stall.empty()) {
            std::function<void(engine::GameObject*, int)> walk = [&](engine::GameObject* o, int depth) {
                if (!o->activeInHierarchy() || depth > 3) return;
                g_road.stall += std::string(depth * 2, ' ') + o->name() + "\n";
                for (auto* c : o->children()) walk(c, depth + 1);
            };
            for (auto* r : s->GetRootGameObjects()) walk(r, 0);
            if (game)
                g_road.stall += "level " + std::to_string(game->levelData.chapter) + "-" + std::to_string(game->levelData.id) +
                                ", time scale " + std::to_string(engine::Time::timeScale()) + "\n";
        }
        auto* dc = jambry::DataController::Instance.get();
        // Done: restaurant 2's first lesson won and the ice-cream truck's tutorial that follows it
        // answered up to its first claim.
        const auto done = [dc] {
            const auto& tuts = dc->GetTutorialData();
            return dc->GetLevelState(2, 1) >= 1 && std::find(tuts.begin(), tuts.end(), 102000) != tuts.end();
        };
        if (name == "MainMenu" && dc && done() && hub_.claims() > 0 && !g_road.done) {
            g_road.done = true;
            engine::World::Current().RequestQuit();
        }
    }

private:
    std::unique_ptr<testsupport::AutoPlayer> level_ = std::make_unique<testsupport::AutoPlayer>();
    testsupport::HubPlayer hub_{testsupport::HubPlayer::Options{.chapter = 0, .truck = true}};
    std::string lastScene_;
    std::string lastAction_;
    int idle_ = 0;
};

TEST(EndToEndRoad, ANewPlayerMeetsEveryTutorialOfTheFirstRestaurantsOnTheWay) {
    engine::Log::SetConsole(false);
    static bool installed = false;
    if (!installed) {
        installed = true;
        engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
            if (!g_road.active) return;
            auto* obj = engine::GameObject::Create("RoadDriver");
            obj->AddComponent<RoadDriver>();
            engine::DontDestroyOnLoad(obj);
        });
    }
    testsupport::TempDir data;
    g_road = {};
    g_road.active = true;
    engine::Log::Capture log;
    jambry::AppOptions o;
    o.headless = true;
    o.frames = 60 * 60 * 240;  // a bound: four hours of game time
    o.dataDir = data.path() / "save";
    {
        jambry::App app(o);
        ASSERT_EQ(app.Run(), 0);
    }
    g_road.active = false;
    std::string seen, actions;
    for (const auto& s : g_road.scenes) seen += s + " ";
    for (const auto& a : g_road.hubActions) actions += a + ", ";
    actions += "; the last: ";
    for (const auto& a : g_road.lastActions) actions += a + ", ";
    ASSERT_TRUE(g_road.done) << "scenes: " << seen << "; hub actions: " << actions << "\n" << g_road.stall;
    // The first-play scenes, each where the table puts it, each serving what it teaches.
    auto count = [&](const char* scene) { return std::count(g_road.scenes.begin(), g_road.scenes.end(), scene); };
    EXPECT_EQ(count("Restaurant1_1"), 2) << seen;  // levels 1-1 and 1-2
    EXPECT_EQ(count("Restaurant1_2"), 1) << seen;
    EXPECT_EQ(count("Restaurant2_1"), 1) << seen;  // level 2-1's station lesson
    for (int dish : {1100, 1105, 1000}) EXPECT_TRUE(g_road.served.count(dish)) << "lesson dish " << dish;
    EXPECT_FALSE(log.Contains("skipped"));
    for (const char* a : {"restaurant tutorial", "season pass invitation", "tutorial pointer", "piggy bank intro",
                          "truck claim tutorial"})
        EXPECT_TRUE(g_road.hubActions.count(a)) << a << " in " << actions;

    auto bytes = engine::Files::ReadAll(data.path() / "save" / "data.dat");
    ASSERT_TRUE(bytes);
    auto saved = jambry::DataController::DecodeSave(*bytes);
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->GetLevelState(1, 6), 2) << "level 1-6 was played again for its key";
    const auto& done = saved->completedTutorials;
    for (int id : {202, 203, 62})  // the restaurant pointer, the tools tab pointer, level 1-6's pointer
        EXPECT_NE(std::find(done.begin(), done.end(), id), done.end()) << "tutorial " << id;
    // The tools lesson, from the tab pointer through the two free upgrades it teaches.
    for (int station : {110, 100}) EXPECT_EQ(saved->GetMachineState(station), 2) << "station " << station;
}

}  // namespace
