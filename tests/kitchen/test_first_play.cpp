// The scripted first-play scene "Restaurant1_1": level 1-1 runs only the first tutorial and 1-2
// only the second (with one customer); the tap-only player follows the hands through each chain,
// which starts the level loop, and the level is then played to its end. The station tutorial
// scenes likewise lead into the running level.
#include "core/BackLock.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kitchen/CustomerController.h"
#include "kitchen/GameController.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/FirstPlayTutorial.h"
#include "kitchen/tutorials/AsparagusMachineTutorialController.h"
#include "kitchen/tutorials/BurgerTutorialController.h"
#include "kitchen/tutorials/FoieGrasMachineTutorialController.h"
#include "kitchen/tutorials/IceCreamTutorialController.h"
#include "kitchen/tutorials/MachineTutorialController.h"
#include "kitchen/tutorials/MachineTutorialRestaurant6.h"
#include "kitchen/tutorials/OrangeMachineTutorial.h"
#include "kitchen/tutorials/PuddingTutorialController.h"
#include "kitchen/tutorials/YakitoriTutorialController.h"
#include "kitchen/tutorials/StationTutorialScenes.h"
#include "kitchen/tutorials/SecondPlayTutorial.h"
#include "kitchen/tutorials/StationTutorialWait.h"
#include "tests/support/Taps.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <functional>
#include <map>
#include <set>
#include <type_traits>

using namespace jambry;

namespace {

class FirstPlay : public scenetest::SceneTest {
protected:
    bool OpenFirstPlay(int levelId) {
        std::string error;
        EXPECT_TRUE(RestaurantScenes::PrepareLevel(1, levelId, &error)) << error;
        return engine::SceneManager::LoadScene("Restaurant1_1", engine::LoadSceneMode::Single) != nullptr;
    }
    // Runs the player until no scripted tutorial runs any more; the frames it took.
    int FollowChain(testsupport::AutoPlayer& player, int maxFrames = 60 * 40) {
        for (int f = 0; f < maxFrames; ++f) {
            player.Step();
            world().Advance(1);
            bool running = false;
            for (auto* t : engine::FindObjectsOfType<ScriptedTutorial>()) running = running || t->running();
            if (!running && f > 60) return f;
        }
        return -1;
    }
};

TEST_F(FirstPlay, Level1_1IsTaughtStepByStepThenPlayedToItsEnd) {
    ASSERT_TRUE(OpenFirstPlay(1));
    Frames(2);
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game && game->isTut);
    EXPECT_FALSE(engine::FindObjectOfType<SecondPlayTutorial>());  // switched off in 1-1
    auto* first = engine::FindObjectOfType<FirstPlayTutorial>();
    ASSERT_TRUE(first);
    // The first step is due at 0.5 s and waits for the goals card to hand over (at 4.2 s).
    Seconds(0.6);
    EXPECT_TRUE(first->waiting());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Seconds(3.7);
    EXPECT_EQ(first->shown(), first->characterTut.get());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The goals card's hand-over does not unlock the back key in the middle of the chain.
    EXPECT_FALSE(UIController::Instance()->CanBack());

    engine::Log::Capture log;
    int tutStarts = 0;
    ServiceLinks::logEventTutStart = [&tutStarts] { ++tutStarts; };
    testsupport::AutoPlayer player;
    const int took = FollowChain(player);
    ServiceLinks::logEventTutStart = nullptr;
    if (took < 0)
        for (const auto& l : log.lines()) ADD_FAILURE() << l.text;
    ASSERT_GT(took, 0);
    EXPECT_EQ(tutStarts, 1);  // the analytics milestone, once, at the character tap
    for (const char* step : {"OnClickCharacterPanel", "OnClickBreadTut", "OnClickBreadMachineTut",
                             "OnClickSandwichJameTut", "OnClickColaTut", "OnClickCoinTut"})
        EXPECT_TRUE(log.Contains(step)) << step;
    EXPECT_FALSE(log.Contains("skipped"));
    EXPECT_FALSE(engine::FindObjectOfType<FirstPlayTutorial>());
    EXPECT_FALSE(BackLock::Held());
    EXPECT_GE(game->servedFoods.size(), 1u);  // the taught toast reached its customer
    EXPECT_TRUE(player.PlayLevel(world(), 400));
}

TEST_F(FirstPlay, Level1_2RunsOnlyTheSecondTutorialWithOneCustomer) {
    ASSERT_TRUE(OpenFirstPlay(2));
    Frames(2);
    EXPECT_FALSE(engine::FindObjectOfType<FirstPlayTutorial>());
    auto* second = engine::FindObjectOfType<SecondPlayTutorial>();
    ASSERT_TRUE(second);
    auto* hidden = second->customer2.get();
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    engine::Log::Capture log;
    testsupport::AutoPlayer player;
    ASSERT_GT(FollowChain(player), 0);
    EXPECT_TRUE(log.Contains("OnClickJamTut"));
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game);
    EXPECT_TRUE(std::find(game->servedFoods.begin(), game->servedFoods.end(), 1105) != game->servedFoods.end());
    EXPECT_TRUE(player.PlayLevel(world(), 400));
}

}  // namespace

namespace {

// Level 1-3's combo tutorial: three serves in a row from the prepared plates and the coffee, then
// the combo bar explained, and the loop starts with the last tap.
TEST_F(FirstPlay, TheComboTutorialServesThreeDishesThenStartsTheLoop) {
    std::string error;
    ASSERT_TRUE(RestaurantScenes::PrepareLevel(1, 3, &error)) << error;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Restaurant1_2", engine::LoadSceneMode::Single));
    Frames(2);
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game && game->isTut);
    engine::Log::Capture log;
    testsupport::AutoPlayer player;
    ASSERT_GT(FollowChain(player), 0);
    for (const char* step : {"OnClickCharacterTut", "OnClickCoffeCup", "OnClickBread", "OnClickBreadJam", "OnClickComboTut"})
        EXPECT_TRUE(log.Contains(step)) << step;
    EXPECT_FALSE(log.Contains("skipped"));
    EXPECT_GE(game->servedFoods.size(), 2u);
    EXPECT_FALSE(BackLock::Held());
    Seconds(4);
    EXPECT_TRUE(game->isPlaying || game->isEndGame) << "served " << game->servedFoods.size();
}

// The scenes whose lesson is a class of its own, and the class they hold.
const std::map<std::string, std::function<bool()>>& SpecialisedLessons() {
    auto has = [](auto* tag) {
        return std::function<bool()>([] { return engine::FindObjectOfType<std::remove_pointer_t<decltype(tag)>>() != nullptr; });
    };
    static const std::map<std::string, std::function<bool()>> lessons{
        {"Restaurant2_1", has(static_cast<BurgerTutorialController*>(nullptr))},
        {"Restaurant2_3", has(static_cast<PuddingTutorialController*>(nullptr))},
        {"Restaurant3_2", has(static_cast<IceCreamTutorialController*>(nullptr))},
        {"Restaurant4_1", has(static_cast<YakitoriTutorialController*>(nullptr))},
        {"Restaurant6_1", has(static_cast<MachineTutorialRestaurant6*>(nullptr))},
        {"Restaurant9_3", has(static_cast<OrangeMachineTutorial*>(nullptr))},
        {"Restaurant12_1", has(static_cast<FoieGrasMachineTutorialController*>(nullptr))},
        {"Restaurant14_1", has(static_cast<AsparagusMachineTutorialController*>(nullptr))},
    };
    return lessons;
}

// A station tutorial scene of the table, at its level as a new player meets it.
class StationLesson : public FirstPlay, public ::testing::WithParamInterface<StationTutorialScenes::Entry> {
protected:
    // Prepares the level with the road to it played and loads the scene; the dishes its placed
    // customers order.
    std::vector<int> OpenLesson(const StationTutorialScenes::Entry& e) {
        std::string error;
        EXPECT_TRUE(RestaurantScenes::PrepareLevel(e.chapter, e.level, &error)) << error;
        auto* dc = DataController::Instance.get();
        for (int id = 1; id < e.level; ++id) dc->SetLevelState(e.chapter, id, 1);
        if (std::string(e.lesson) == "Pudding") dc->AddItem(101000, 3);  // the hub's gift for this lesson
        EXPECT_TRUE(engine::SceneManager::LoadScene(e.scene, engine::LoadSceneMode::Single));
        Frames(2);
        std::vector<int> ordered;
        for (auto* c : engine::FindObjectsOfType<CustomerController>(true))
            if (c->isTut) ordered.insert(ordered.end(), c->foodOrders.begin(), c->foodOrders.end());
        std::sort(ordered.begin(), ordered.end());
        return ordered;
    }
};

// The taught station is open, every step of the lesson shows (none is skipped), the player follows
// the chain to its end, which starts the level loop, and each placed customer got the dish the
// lesson made for them.
TEST_P(StationLesson, ServesItsDishAtAnOpenStation) {
    const auto& e = GetParam();
    ASSERT_TRUE(engine::SceneManager::IsRegistered(e.scene));
    engine::Log::Capture log;
    const auto ordered = OpenLesson(e);
    if (e.station) {
        EXPECT_TRUE(DataController::Instance->IsMachineUnlocked(e.station, e.level)) << "station " << e.station;
    }
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game && game->isTut);
    ASSERT_TRUE(engine::FindObjectOfType<ScriptedTutorial>());
    if (auto it = SpecialisedLessons().find(e.scene); it != SpecialisedLessons().end()) {
        EXPECT_TRUE(it->second());
    }
    ASSERT_FALSE(ordered.empty());
    testsupport::AutoPlayer player;
    ASSERT_GT(FollowChain(player, 60 * 90), 0);
    EXPECT_FALSE(log.Contains("skipped"));
    EXPECT_FALSE(log.Contains("is not open"));
    EXPECT_FALSE(BackLock::Held());
    if (std::string(e.lesson) != "Pudding") {
        // Served by the chain itself: the level's own customers come 3 s after the loop starts.
        for (int dish : ordered)
            EXPECT_NE(std::find(game->servedFoods.begin(), game->servedFoods.end(), dish), game->servedFoods.end())
                << "dish " << dish << " was not served";
    }
    Seconds(4);  // the first wave comes 3 s after the loop's start
    EXPECT_TRUE(game->isPlaying);
}

std::string LessonName(const ::testing::TestParamInfo<StationTutorialScenes::Entry>& info) {
    return info.param.scene;
}

INSTANTIATE_TEST_SUITE_P(Table, StationLesson, ::testing::ValuesIn(StationTutorialScenes::Entries()), LessonName);

// No two scenes of a restaurant teach the same dishes.
TEST_F(StationLesson, NoTwoScenesTeachTheSameDishes) {
    std::map<int, std::set<std::vector<int>>> taught;
    for (const auto& e : StationTutorialScenes::Entries()) {
        if (std::string(e.lesson) == "Pudding") continue;  // the booster's lesson, over any dish
        const auto ordered = OpenLesson(e);
        EXPECT_TRUE(taught[e.chapter].insert(ordered).second) << e.scene << " repeats a lesson";
    }
}

// The station waits: with Instant_Cook active a station's overlay follows its ingredient by 0.2 s,
// but the burger's grill step still waits the grill's full work time + 0.1 s.
TEST_F(FirstPlay, InstantCookShortensTheStationWaitsButNotTheBurgerGrill) {
    struct Row {
        const char* scene;
        int chapter, level;
        std::function<engine::GameObject*()> stationStep;
        std::function<float()> expected;
    };
    const Row rows[] = {
        {"Restaurant4_1", 4, 1,
         [] { return engine::FindObjectOfType<YakitoriTutorialController>()->FoodTutPanel.get(); },
         [] { return 0.2f; }},
        {"Restaurant2_1", 2, 1,
         [] { return engine::FindObjectOfType<BurgerTutorialController>()->steakmachineTut.get(); },
         [] {
             auto* b = engine::FindObjectOfType<BurgerTutorialController>();
             return DataController::Instance->GetMachineWorkTime(b->steakMachine->id, false) + 0.1f;
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.scene);
        std::string error;
        ASSERT_TRUE(RestaurantScenes::PrepareLevel(r.chapter, r.level, &error)) << error;
        LevelDataController::instance->AddItem(StationTutorialWait::InstantCook);
        ASSERT_TRUE(engine::SceneManager::LoadScene(r.scene, engine::LoadSceneMode::Single));
        testsupport::AutoPlayer player;
        // Up to the holder's step.
        auto* tut = engine::FindObjectOfType<ScriptedTutorial>();
        ASSERT_TRUE(tut);
        for (int f = 0; f < 60 * 5 && !(tut->shown() && tut->shown()->name().find("Tut") != std::string::npos &&
                                        (tut->shown()->name() == "HolderTut" || tut->shown()->name() == "SteakTut"));
             ++f) {
            player.Step();
            world().Advance(1);
        }
        ASSERT_TRUE(tut->shown()) << "no holder step";
        const float expected = r.expected();
        // The tap that puts the ingredient in, on the step's ring; the step takes it in this frame.
        ASSERT_TRUE(testsupport::TapOn(tut->shown()->Find("TutorialTap")));
        world().Advance(1);
        const double t0 = engine::Time::time();
        for (int f = 0; f < 60 * 30 && tut->shown() != r.stationStep(); ++f) world().Advance(1);
        ASSERT_EQ(tut->shown(), r.stationStep());
        EXPECT_NEAR(engine::Time::time() - t0, expected, 0.05);
        LevelDataController::instance->RemoveItem(StationTutorialWait::InstantCook);
    }
}

// The pudding lesson's tap starts the level loop and uses one pudding in the same frame.
TEST_F(FirstPlay, ThePuddingLessonStartsTheLoopAndUsesOnePudding) {
    std::string error;
    ASSERT_TRUE(RestaurantScenes::PrepareLevel(2, 25, &error)) << error;
    constexpr int kPudding = 101000;
    auto* dc = DataController::Instance.get();
    for (int id = 1; id <= 15; ++id) dc->SetLevelState(1, id, 1);
    for (int id = 1; id <= 24; ++id) dc->SetLevelState(2, id, 1);  // the pudding opens at 2-25
    ASSERT_TRUE(dc->IsItemUnlocked(kPudding));
    dc->AddItem(kPudding, 3);
    const int stock = DataController::Instance->GetItemQuantity(kPudding);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Restaurant2_3", engine::LoadSceneMode::Single));
    Seconds(4.4);  // due at 1 s, shown once the goals card has handed over
    auto* tut = engine::FindObjectOfType<PuddingTutorialController>();
    ASSERT_TRUE(tut && tut->shown());
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->isPlaying);
    ASSERT_TRUE(testsupport::TapOn(tut->shown()->Find("TutorialTap")));
    Frames(1);
    EXPECT_EQ(DataController::Instance->GetItemQuantity(kPudding), stock - 1);
    Seconds(4);
    EXPECT_TRUE(game->isPlaying);
    EXPECT_TRUE(game->isPuddingActive);
}

// The ice-cream machine's lesson at 3-8, in its first-play scene: the plate step follows the fill by
// the machine's work time + 0.25 s, and the last tap serves the ice cream and logs its first serve.
TEST_F(FirstPlay, TheIceCreamLessonWaitsForTheMachineThenServes) {
    std::string error;
    ASSERT_TRUE(RestaurantScenes::PrepareLevel(3, 8, &error)) << error;
    for (int id = 1; id <= 7; ++id) DataController::Instance->SetLevelState(3, id, 1);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Restaurant3_2", engine::LoadSceneMode::Single));
    Frames(2);
    auto* tut = engine::FindObjectOfType<IceCreamTutorialController>();
    ASSERT_TRUE(tut && tut->iceCreamMachine && tut->servePlate);
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game);
    Seconds(4.4);  // due at 1 s, shown once the goals card has handed over
    ASSERT_EQ(tut->shown(), tut->orderTut.get());
    testsupport::AutoPlayer player;
    // The lesson destroys itself after its last tap: the loop reads it through a handle.
    engine::Ref<IceCreamTutorialController> live(tut);
    auto tapShown = [&] {
        for (int f = 0; f < 30 && live && live->shown(); ++f) {
            auto* before = live->shown();
            player.Step();
            world().Advance(1);
            if (!live || live->shown() != before) return;
        }
    };
    tapShown();  // the order
    Seconds(0.15);
    ASSERT_EQ(tut->shown(), tut->iceCreamMachineTut.get());
    const float expected = DataController::Instance->GetMachineWorkTime(tut->iceCreamMachine->id, false) + 0.25f;
    auto* step = tut->shown();
    tapShown();  // the machine
    ASSERT_NE(tut->shown(), step);
    const double t0 = engine::Time::time();
    for (int f = 0; f < 60 * 30 && tut->shown() != tut->iceCreamTut.get(); ++f) world().Advance(1);
    ASSERT_EQ(tut->shown(), tut->iceCreamTut.get());
    EXPECT_NEAR(engine::Time::time() - t0, expected, 0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    tapShown();  // the plate
    Frames(2);
    EXPECT_FALSE(engine::FindObjectOfType<IceCreamTutorialController>());
    EXPECT_NE(std::find(game->servedFoods.begin(), game->servedFoods.end(), IceCreamTutorialController::IceCreamDish),
              game->servedFoods.end());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(BackLock::Held());
}

}  // namespace
