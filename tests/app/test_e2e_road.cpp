// A new player's road, end to end through the hub, headless, by the tap-only test players: from a
// fresh start through restaurants 1 and 2 into restaurant 3 up to its ice-cream lesson, with every
// tutorial the road meets followed by taps: the first-play scenes of levels 1-1 to 1-3 and the
// station lessons of 2-1, 2-5, 2-25, 3-1 and 3-8 (each serving what it teaches), the restaurant
// pointer, the season pass invitation, the piggy bank intro, the tools lesson (the tab pointer and
// the toaster's and the plates' upgrades), level 1-6's pointer back to its second round, the
// ice-cream truck's tutorials, the gacha's and the skin shop's introductions and restaurant 3's
// ready-to-cook explanation. No lesson skips a step. From restaurant 2 on the player buys the
// upgrades it can afford, as a player who loses a level now and then does. A second road starts
// with a player past restaurant 2 and plays restaurant 3 through its last lesson at 3-30, so the
// two run side by side.
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kitchen/GameController.h"
#include "kitchen/tutorials/TutorialTriggers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/app/HeadlessRun.h"
#include "tests/support/kitchen/AutoPlayer.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Road {
    std::vector<std::string> scenes;   // the restaurant scenes played, in order
    std::set<std::string> hubActions;  // what the hub player tapped
    std::vector<std::string> lastActions;       // the last taps, in order (to tell where a road stopped)
    std::map<std::string, std::set<int>> served;  // dishes served in each first-play scene
    std::map<int, int> toolsLesson;    // station levels when restaurant 2 opened (before any purchase)
    bool done = false;
    std::string stall;  // what showed when the road stopped
};
Road g_road;

bool Has(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Where a road ends (back in the hub): the level whose first win ends it.
struct Goal {
    int chapter = 3, id = 8;
};
Goal g_goal;
bool Done(jambry::DataController& dc) { return dc.GetLevelState(g_goal.chapter, g_goal.id) >= 1; }

const engine::DateTime kClock = engine::DateTime::FromYmd(2027, 2, 10, 12, 0, 0);  // in the pass's season, after Christmas

std::string Seen() {
    std::string seen;
    for (const auto& s : g_road.scenes) seen += s + " ";
    return seen;
}

std::string Actions() {
    std::string actions;
    for (const auto& a : g_road.hubActions) actions += a + ", ";
    actions += "; the last: ";
    for (const auto& a : g_road.lastActions) actions += a + ", ";
    return actions;
}

struct Lesson {
    const char* scene;
    int plays;
    std::vector<int> dishes;  // besides one dish at least
};

void ExpectLessons(const std::vector<Lesson>& lessons) {
    const std::string seen = Seen();
    for (const auto& l : lessons) {
        EXPECT_EQ(std::count(g_road.scenes.begin(), g_road.scenes.end(), l.scene), l.plays) << l.scene << " in " << seen;
        EXPECT_FALSE(g_road.served[l.scene].empty()) << l.scene << " served nothing";
        for (int dish : l.dishes) EXPECT_TRUE(g_road.served[l.scene].count(dish)) << l.scene << ": lesson dish " << dish;
    }
}

void ExpectAchievementsCount(const jambry::GameData& saved, std::initializer_list<const char*> ids) {
    const auto& list = saved.achivementDatas.ListAchivementData;
    for (const char* id : ids) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.id == id; });
        ASSERT_NE(it, list.end()) << id;
        EXPECT_GT(it->CurrentValue, 0) << id;
    }
}

class RoadDriver : public engine::Component {
public:
    void Update() override {
        auto* s = engine::SceneManager::GetActiveScene();
        const std::string name = s ? s->name() : "";
        if (name != lastScene_) {
            lastScene_ = name;
            if (name.rfind("Restaurant", 0) == 0) g_road.scenes.push_back(name);
            level_ = NewLevelPlayer();
        }
        if (name == "Start" && engine::Time::frameCount() % 30 == 0) engine::Input::Tap("Canvas/PlayBtn");
        auto* game = engine::FindObjectOfType<jambry::GameController>();
        if (game) {
            level_->Step();
            if (name.find('_') != std::string::npos)
                for (int dish : game->servedFoods) g_road.served[name].insert(dish);
        }
        auto* dc = jambry::DataController::Instance.get();
        // The tools lesson's two upgrades are the only ones until restaurant 2 opens; from then on
        // the player buys what it can afford.
        if (dc && !hub_.options().upgrade && dc->GetLevelState(2, 1) >= 1) {
            for (int station : {110, 100}) g_road.toolsLesson[station] = dc->gameData.GetMachineState(station);
            hub_.options().upgrade = true;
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
        if (name == "MainMenu" && dc && Done(*dc) && !g_road.done) {
            g_road.done = true;
            engine::World::Current().RequestQuit();
        }
    }

private:
    // The level player of the road plays with care in a level that forbids throwing a dish away.
    static std::unique_ptr<testsupport::AutoPlayer> NewLevelPlayer() {
        return std::make_unique<testsupport::AutoPlayer>(testsupport::AutoPlayer::Options{.careful = true});
    }

    std::unique_ptr<testsupport::AutoPlayer> level_ = NewLevelPlayer();
    testsupport::HubPlayer hub_{testsupport::HubPlayer::Options{.chapter = 0, .truck = true}};
    std::string lastScene_;
    std::string lastAction_;
    int idle_ = 0;
};

TEST(EndToEndRoad, ANewPlayerMeetsEveryTutorialOfTheFirstRestaurantsOnTheWay) {
    testsupport::TempDir data;
    g_road = {};
    g_goal = {3, 8};
    engine::Log::Capture log;
    auto o = testsupport::HeadlessOptions(data.path() / "save", 60 * 60 * 60 * 8);  // a bound: eight hours of game time
    o.clock = kClock;
    ASSERT_EQ(testsupport::RunWithDriver<RoadDriver>(o), 0);
    const std::string actions = Actions();
    ASSERT_TRUE(g_road.done) << "scenes: " << Seen() << "; hub actions: " << actions << "\n" << g_road.stall;

    // The first-play scenes, each where the table puts it, each serving what it teaches.
    ExpectLessons({
        {"Restaurant1_1", 2, {1100, 1105}},  // levels 1-1 and 1-2
        {"Restaurant1_2", 1, {1000}},
        {"Restaurant2_1", 1, {}},
        {"Restaurant2_2", 1, {}},
        {"Restaurant2_3", 1, {}},
        {"Restaurant3_1", 1, {}},
        {"Restaurant3_2", 1, {3112}},  // the ice-cream lesson's dish
    });
    EXPECT_FALSE(log.Contains("skipped"));
    for (const char* a : {"restaurant tutorial", "season pass invitation", "tutorial pointer", "piggy bank intro",
                          "truck tutorial", "truck claim tutorial", "gacha tutorial", "skin shop tutorial"})
        EXPECT_TRUE(g_road.hubActions.count(a)) << a << " in " << actions;

    auto saved = testsupport::ReadSave(data.path() / "save");
    ASSERT_TRUE(saved);
    EXPECT_GE(saved->GetLevelState(1, 6), 2) << "level 1-6 was played again for its key";
    const auto& done = saved->completedTutorials;
    // The restaurant pointer, the tools tab pointer, level 1-6's pointer, the truck's tutorial,
    // restaurant 3's ready-to-cook explanation.
    for (int id : {202, 203, 62, 102000, jambry::TutorialTriggers::ReadyCooking}) EXPECT_TRUE(Has(done, id)) << "tutorial " << id;
    // The tools lesson, from the tab pointer through the two free upgrades it teaches.
    for (int station : {110, 100}) EXPECT_EQ(g_road.toolsLesson[station], 2) << "station " << station;
    // Restaurant 3's first dishes count in their achievements.
    ExpectAchievementsCount(*saved, {"Achivement_8", "Achivement_10"});
}

TEST(EndToEndRoad, APlayerPastTheSecondRestaurantMeetsEveryLessonOfTheThird) {
    testsupport::TempDir data;
    const auto save = data.path() / "save";
    auto g = testsupport::FreshSave(save, kClock);
    ASSERT_TRUE(g);
    // Every level of restaurants 1 and 2 won once (1-6 twice, for its key), with the hub's and the
    // truck's tutorials behind; the first restaurant's upgrades bought.
    for (const auto& l : jambry::LevelDataController::LoadAllLevels())
        if (l.chapter == 1 || l.chapter == 2) g->SetLevelState(l.chapter, l.id, l.chapter == 1 && l.id == 6 ? 2 : 1);
    g->completedTutorials = {7, 62, 202, 203, 204, 205, 207, 6000, 102000, 102001, 102002};
    g->gold = 1500;
    ASSERT_TRUE(testsupport::WriteSave(save, *g));
    g_road = {};
    g_goal = {3, 30};
    engine::Log::Capture log;
    auto o = testsupport::HeadlessOptions(save, 60 * 60 * 60 * 8);
    o.clock = kClock;
    ASSERT_EQ(testsupport::RunWithDriver<RoadDriver>(o), 0);
    ASSERT_TRUE(g_road.done) << "scenes: " << Seen() << "; hub actions: " << Actions() << "\n" << g_road.stall;
    ExpectLessons({
        {"Restaurant3_1", 1, {}},
        {"Restaurant3_2", 1, {3112}},
        {"Restaurant3_3", 1, {3216}},  // the brownie oven's lesson
    });
    EXPECT_FALSE(log.Contains("skipped"));
    auto saved = testsupport::ReadSave(save);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(Has(saved->completedTutorials, jambry::TutorialTriggers::ReadyCooking));
    // All of restaurant 3's dishes count in its three achievements.
    ExpectAchievementsCount(*saved, {"Achivement_8", "Achivement_9", "Achivement_10"});
}

}  // namespace
