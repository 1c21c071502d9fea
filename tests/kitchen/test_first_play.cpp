// The scripted first-play scene "Restaurant1_1": level 1-1 runs only the first tutorial and 1-2
// only the second (with one customer); the tap-only player follows the hands through each chain,
// which starts the level loop, and the level is then played to its end. The station tutorial
// scenes likewise lead into the running level.
#include "core/BackLock.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kitchen/CustomerController.h"
#include "kitchen/GameController.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/FirstPlayTutorial.h"
#include "kitchen/tutorials/MachineTutorialController.h"
#include "kitchen/tutorials/StationTutorialScenes.h"
#include "kitchen/tutorials/SecondPlayTutorial.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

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
    Seconds(0.6);
    EXPECT_EQ(first->shown(), first->characterTut.get());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The goals card's hand-over does not unlock the back key in the middle of the chain.
    Seconds(5);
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

// Every station tutorial scene of the table that has a kitchen: the player follows its chain to
// the end, which starts the level loop; steps the kitchen cannot show are skipped, none hangs.
TEST_F(FirstPlay, EveryStationTutorialSceneRunsItsChainIntoThePlayingLevel) {
    int built = 0;
    for (const auto& e : StationTutorialScenes::Entries()) {
        if (!engine::SceneManager::IsRegistered(e.scene)) continue;
        SCOPED_TRACE(e.scene);
        ++built;
        std::string error;
        ASSERT_TRUE(RestaurantScenes::PrepareLevel(e.chapter, e.level, &error)) << error;
        ASSERT_TRUE(engine::SceneManager::LoadScene(e.scene, engine::LoadSceneMode::Single));
        Frames(2);
        auto* game = engine::FindObjectOfType<GameController>();
        ASSERT_TRUE(game && game->isTut);
        ASSERT_TRUE(engine::FindObjectOfType<MachineTutorialController>());
        testsupport::AutoPlayer player;
        ASSERT_GT(FollowChain(player, 60 * 90), 0);
        EXPECT_FALSE(BackLock::Held());
        Seconds(4);  // the first wave comes 3 s after the loop's start
        EXPECT_TRUE(game->isPlaying);
    }
    EXPECT_GT(built, 0);
}

}  // namespace
