// One thing at a time over a level, read from what is drawn: the goals card, the scripted lessons'
// steps and the explanation overlays never show together, a lesson's first step waits for the card
// to hand over, customers' patience holds while the card covers the kitchen, and the goal icons
// reach the top bar even when an explanation freezes the level at the game start.
#include "core/EventManager.h"
#include "core/TimeFreeze.h"
#include "engine/RenderList.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kitchen/CustomerController.h"
#include "kitchen/GameController.h"
#include "kitchen/GoalsTarget.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "kitchen/tutorials/TutorialOverlay.h"
#include "kitchen/tutorials/TutorialTriggers.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <map>
#include <set>
#include <string>

using namespace jambry;

namespace {

class OverlayTurnsTest : public scenetest::SceneTest {
protected:
    OverlayTurnsTest() {
        FirstPlayScenes::Register();
        auto* obj = engine::GameObject::Create("Events");
        engine::DontDestroyOnLoad(obj);
        auto* events = obj->AddComponent<EventManager>();
        events->registerEvents = TutorialTriggers::Definitions();
        events->InitiateGameEvent();
    }
    ~OverlayTurnsTest() override { TimeFreeze::Reset(); }

    // Loads the level's own scene, or the named first-play scene.
    bool Load(int chapter, int level, const std::string& scene = "") {
        std::string error;
        auto prepared = RestaurantScenes::PrepareLevel(chapter, level, &error);
        EXPECT_TRUE(prepared) << error;
        if (!prepared) return false;
        return engine::SceneManager::LoadScene(scene.empty() ? *prepared : scene, engine::LoadSceneMode::Single) != nullptr;
    }

    // What of the card, the lessons' steps and the explanations is drawn now, by name.
    static std::set<std::string> Shown() {
        std::set<std::string> out;
        for (const auto& d : engine::RenderList::Current(engine::World::Current())) {
            if (!engine::RenderList::Visible(d)) continue;
            for (auto* o = const_cast<engine::GameObject*>(d.object); o; o = o->parent()) {
                if (o->GetComponent<GoalsTarget>() || o->GetComponent<TutorialOverlay>() ||
                    (o->parent() && o->parent()->GetComponent<ScriptedTutorial>())) {
                    out.insert(o->Path());
                    break;
                }
            }
        }
        return out;
    }
};

struct TurnRow {
    const char* what;
    int chapter, level;
    const char* scene;  // "" for the level's own
    double seconds;     // how long the player plays
};

// The player follows every step and plays on; in no frame are two of them drawn at once, and each
// scene shows the card first and then at least one explanation or step.
TEST_F(OverlayTurnsTest, TheCardTheLessonsAndTheExplanationsAreNeverDrawnTogether) {
    const TurnRow rows[] = {
        {"1-1, the first lesson", 1, 1, "Restaurant1_1", 40},
        {"1-3, the combo lesson", 1, 3, "Restaurant1_2", 25},
        {"1-15, a time limit and a rule explained at one start", 1, 15, "", 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Load(row.chapter, row.level, row.scene));
        testsupport::AutoPlayer player;
        std::set<std::string> seen;
        std::string first;
        for (int f = 0; f < static_cast<int>(row.seconds * 60); ++f) {
            player.Step();
            world().Advance(1);
            const auto shown = Shown();
            ASSERT_LE(shown.size(), 1u) << "frame " << f << ": " << *shown.begin() << " with " << *shown.rbegin();
            if (!shown.empty() && first.empty()) first = *shown.begin();
            seen.insert(shown.begin(), shown.end());
        }
        EXPECT_NE(first.find("GoalsCard"), std::string::npos) << first;
        EXPECT_GE(seen.size(), 2u);
    }
}

// In 1-3 the placed customers sit down while the card still shows: their patience waits for it.
TEST_F(OverlayTurnsTest, PatienceHoldsWhileTheGoalsCardShows) {
    ASSERT_TRUE(Load(1, 3, "Restaurant1_2"));
    std::map<const CustomerController*, float> atSeat;
    for (int f = 0; GoalsTarget::Showing(); ++f) {
        ASSERT_LT(f, 60 * 10) << "the card never handed over";
        world().Advance(1);
        if (!GoalsTarget::Showing()) break;
        for (auto* c : engine::FindObjectsOfType<CustomerController>()) {
            if (!c->isWaiting) continue;
            auto [it, fresh] = atSeat.emplace(c, c->remainTime);
            if (!fresh) {
                EXPECT_FLOAT_EQ(c->remainTime, it->second) << "at " << engine::Time::time() << " s";
            }
        }
    }
    EXPECT_FALSE(atSeat.empty());  // someone sat down under the card
}

// In 1-15 the explanations freeze the level at its start; the icons still reach the top bar and
// settle behind it.
TEST_F(OverlayTurnsTest, TheGoalIconsReachTheTopBarUnderAnExplanation) {
    ASSERT_TRUE(Load(1, 15));
    for (int f = 0; GoalsTarget::Showing() && f < 60 * 10; ++f) world().Advance(1);
    world().Advance(2);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);  // an explanation holds the level
    world().AdvanceSeconds(2.0);                   // the flights end 1.63 s after the hand-over
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game);
    std::vector<engine::GameObject*> icons;
    for (auto* obj : engine::GameObject::FindByName("Canvas")->children())
        if (obj->name() == "GoalIcon") icons.push_back(obj);
    ASSERT_EQ(icons.size(), 3u);  // goal, limit and condition
    for (auto* target : {game->objectiveIcon.get(), game->limitIcon.get(), game->conditionIcon.get()}) {
        ASSERT_TRUE(target);
        const auto at = target->transform().position();
        bool arrived = false;
        for (auto* icon : icons) {
            const auto p = icon->transform().position();
            arrived = arrived || (std::abs(p.x - at.x) < 1e-3f && std::abs(p.y - at.y) < 1e-3f);
        }
        EXPECT_TRUE(arrived) << target->name();
    }
    for (auto* icon : icons) EXPECT_LT(icon->GetSiblingIndex(), 3) << "settled behind the top bar";
}

}  // namespace
