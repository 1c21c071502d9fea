// Whole levels of restaurant 1 played headless through taps only: the auto-player wins a level,
// a player who never serves loses it on the broken condition, and random taps over a full level
// keep the level's counters consistent.
#include "core/ItemType.h"
#include "core/Message.h"
#include "core/PopupLinks.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "core/scenes/LoadingScene.h"
#include "core/MessageManager.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/TapArea.h"
#include "engine/Time.h"
#include "engine/Camera.h"
#include "engine/Preferences.h"
#include "kitchen/GameController.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/panels/LosePanelController.h"
#include "kitchen/panels/PausePanelController.h"
#include "kitchen/panels/WinPanelController.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"
#include "stations/BunMachine.h"
#include "stations/Machine.h"

#include <map>
#include <set>
#include <typeinfo>

#include <optional>

using namespace jambry;

namespace {

struct Outcome {
    std::optional<int> winGold;
    bool lost = false;
    bool violated = false;
    int conditionIndex = -1;
    std::vector<int> offers;
};

// Counts the served-dish messages of the bus.
class ServedCounter : public IMessageHandle {
public:
    int served = 0;
    void Handle(const Message&) override { ++served; }
};

class LevelRun : public scenetest::SceneTest {
protected:
    // Plays the open level to its end and reads the outcome off the result panels.
    bool Play(testsupport::AutoPlayer& player, double maxSeconds) {
        const bool ended = player.PlayLevel(world(), maxSeconds);
        ReadOutcome(player);
        return ended;
    }
    void ReadOutcome(const testsupport::AutoPlayer& player) {
        auto* g = Game();
        outcome.offers = player.offers();
        if (!g) return;
        if (auto* win = g->winPanel.get(); win && win->gameObject()->activeSelf())
            outcome.winGold = LevelDataController::instance->collectedGold;
        if (auto* lose = g->losePanel.get(); lose && lose->gameObject()->activeSelf()) {
            outcome.lost = true;
            outcome.violated = !g->CheckGameCondition();
            outcome.conditionIndex = g->levelData.ConditionType() - 1;
        }
    }
    GameController* Game() { return engine::FindObjectOfType<GameController>(); }
    // Gold the served dishes are worth at the player's current ingredient levels.
    int DishGold(const GameController& g) {
        int sum = 0;
        for (int id : g.servedFoods)
            for (const auto& t : FoodFactoryTemplates())
                if (t.first == id) sum += dc->GetFoodValue(t.second);
        return sum;
    }
    std::vector<std::pair<int, std::vector<int>>> FoodFactoryTemplates();

    Outcome outcome;
};

}  // namespace

#include "kitchen/FoodFactory.h"

std::vector<std::pair<int, std::vector<int>>> LevelRun::FoodFactoryTemplates() {
    std::vector<std::pair<int, std::vector<int>>> out;
    if (auto* f = FoodFactory::Instance())
        for (const auto& t : f->foodTemplates) out.emplace_back(t.foodBase.foodId, t.foodBase.ingredientIds);
    return out;
}

TEST_F(LevelRun, TheAutoPlayerWinsALevelOfRestaurantOne) {
    ASSERT_TRUE(Open(1, 7));  // gold goal 57, six customers, no burned dish allowed
    dc->SetEnergy(3);  // below the maximum, so the unit that comes back shows
    const int energy = dc->Energy();
    ServedCounter counter;
    MessageManager::instance()->AddSubcriber(CookingMessageType::OnFoodServed, &counter);
    testsupport::AutoPlayer player;
    ASSERT_TRUE(Play(player, 600));
    auto* g = Game();
    ASSERT_TRUE(g);
    ASSERT_TRUE(outcome.winGold) << "gold " << g->totalGold << ", burned " << g->burnedFoods.size();
    EXPECT_FALSE(outcome.lost);
    EXPECT_TRUE(outcome.offers.empty());
    EXPECT_TRUE(g->burnedFoods.empty());
    EXPECT_GE(g->totalGold, 57);
    EXPECT_EQ(*outcome.winGold, g->totalGold);  // a gold goal pays the gold collected
    EXPECT_EQ(LevelDataController::instance->collectedGold, g->totalGold);
    EXPECT_EQ(dc->Energy(), energy + 1);  // the level's energy unit comes back
    EXPECT_EQ(g->totalServerCustomer, 6);
    EXPECT_EQ(counter.served, static_cast<int>(g->servedFoods.size()));
    EXPECT_EQ(g->totalGold, DishGold(*g) + g->comboGold);
    EXPECT_EQ(player.failedTaps(), 0);
    MessageManager::instance()->RemoveSubcriber(CookingMessageType::OnFoodServed, &counter);
}

TEST_F(LevelRun, ALevelOpensWithItsClockRunningWhateverTheSceneBeforeLeft) {
    // An overlay of the scene before stopped the clock and went with its scene, its hold untaken.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(Open(1, 7));
    Seconds(6);
    auto* g = Game();
    ASSERT_TRUE(g);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(g->isPlaying) << "the goals card has handed over to play";
}

TEST_F(LevelRun, APlayerWhoNeverServesLosesOnTheBurnedDish) {
    ASSERT_TRUE(Open(1, 7));
    testsupport::AutoPlayer::Options neglect;
    neglect.serve = false;
    testsupport::AutoPlayer player(neglect);
    ASSERT_TRUE(Play(player, 600));
    auto* g = Game();
    ASSERT_TRUE(g);
    EXPECT_FALSE(outcome.winGold);
    ASSERT_TRUE(outcome.lost);
    EXPECT_TRUE(outcome.violated);
    EXPECT_EQ(outcome.conditionIndex, 0);  // condition 1, no burned dish
    // The first second chance of a save is free and its explanation uses one at once; play goes on
    // and burns again; the next offer (two left in stock) is declined.
    EXPECT_EQ(outcome.offers, (std::vector<int>{100300, 100300}));
    EXPECT_EQ(dc->GetItemQuantity(100300), 2);
    EXPECT_FALSE(g->burnedFoods.empty());
    EXPECT_TRUE(g->servedFoods.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1.71", 0), 1);  // one lost play of sub-level 1
}

TEST_F(LevelRun, RandomTapsOverAFullLevelKeepTheCountersConsistent) {
    ASSERT_TRUE(Open(1, 8));
    ServedCounter counter;
    MessageManager::instance()->AddSubcriber(CookingMessageType::OnFoodServed, &counter);
    engine::Random::InitState(2024);
    testsupport::AutoPlayer player;  // plays along, so dishes are made and served
    bool ended = false;
    for (int frame = 0; frame < 60 * 400 && !ended; ++frame) {
        player.Step();
        if (frame % 5 == 0) {
            // A tap anywhere on the screen, or on a random tap area that is showing.
            if (engine::Random::Range(0, 2) == 0) {
                engine::Input::TapAt({engine::Random::Range(0.0f, 1080.0f), engine::Random::Range(0.0f, 1920.0f)});
            } else {
                auto areas = engine::FindObjectsOfType<engine::TapArea>();
                if (!areas.empty()) {
                    auto* a = areas[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(areas.size())))];
                    engine::Input::TapAt(engine::Camera::WorldToScreen(a->WorldCentre()));
                }
            }
        }
        world().Advance(1);
        auto* g = Game();
        ASSERT_TRUE(g);
        // Throughout: gold is the dishes' worth plus the combo bonuses, each serve counted once.
        ASSERT_EQ(g->totalGold, DishGold(*g) + g->comboGold) << "frame " << frame;
        ASSERT_EQ(counter.served, static_cast<int>(g->servedFoods.size())) << "frame " << frame;
        ASSERT_LE(g->totalUnservedCustomer, g->totalServerCustomer);
        ended = g->isEndGame && world().time().timeScale == 1;
    }
    ASSERT_TRUE(ended);
    Seconds(1);  // the end sequence opens its panel
    ReadOutcome(player);
    EXPECT_TRUE(outcome.winGold || outcome.lost);
    EXPECT_FALSE(outcome.winGold && outcome.lost);
    MessageManager::instance()->RemoveSubcriber(CookingMessageType::OnFoodServed, &counter);
}

TEST_F(LevelRun, TheAutoPlayerWinsABurgerLevelOfRestaurantTwo) {
    ASSERT_TRUE(Open(2, 2));  // burgers from bun, patty and toppings, and soda; a gold goal
    testsupport::AutoPlayer player;
    ASSERT_TRUE(Play(player, 600));
    auto* g = Game();
    ASSERT_TRUE(g);
    ASSERT_TRUE(outcome.winGold) << "gold " << g->totalGold << " of " << g->levelData.Objective() << ", served "
                                 << g->servedFoods.size() << ", unserved " << g->totalUnservedCustomer;
    EXPECT_EQ(g->totalGold, DishGold(*g) + g->comboGold);
    EXPECT_EQ(player.failedTaps(), 0);
}

std::string LevelName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return "Level" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
}

// A built-in level (chapter, id) played from its scene start to its end by the tap-only player,
// with the counters consistent and every tap landing.
class PlayedLevel : public LevelRun, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The level's loop once it has ended, or nullptr (with the failure recorded).
    GameController* Play(testsupport::AutoPlayer& player) {
        const auto [chapter, id] = GetParam();
        if (!Open(chapter, id)) return nullptr;
        const bool ended = LevelRun::Play(player, 900);
        EXPECT_TRUE(ended) << chapter << "-" << id << " did not end";
        auto* g = Game();
        EXPECT_TRUE(g);
        if (!ended || !g) return nullptr;
        EXPECT_NE(outcome.winGold.has_value(), outcome.lost);
        EXPECT_EQ(g->totalGold, DishGold(*g) + g->comboGold);
        EXPECT_EQ(player.failedTaps(), 0);
        return g;
    }
};

// Built-in levels of restaurants 1 and 2, spread over every goal, limit, condition and unlock stage,
// run to one decision, win or lose.
class BuiltInLevel : public PlayedLevel {};

TEST_P(BuiltInLevel, RunsToOneDecision) {
    testsupport::AutoPlayer player;
    Play(player);
}

std::vector<std::pair<int, int>> BuiltInLevels() {
    std::vector<std::pair<int, int>> levels;
    for (int id = 1; id <= 15; id += 2) levels.emplace_back(1, id);
    for (int id = 1; id <= 30; id += 4) levels.emplace_back(2, id);
    levels.emplace_back(2, 30);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Restaurants, BuiltInLevel, ::testing::ValuesIn(BuiltInLevels()),
                         LevelName);

// The first regular level of every restaurant (the first one that is not a scripted first play),
// played to a win by the tap-only player: every station kind of the kitchens is driven by taps.
class FirstRegularLevel : public PlayedLevel {};

TEST_P(FirstRegularLevel, TheAutoPlayerWinsIt) {
    testsupport::AutoPlayer player;
    auto* g = Play(player);
    ASSERT_TRUE(g);
    EXPECT_TRUE(outcome.winGold) << "gold " << g->totalGold << " of " << g->levelData.Objective() << ", served "
                                 << g->servedFoods.size() << ", unserved " << g->totalUnservedCustomer << ", burned "
                                 << g->burnedFoods.size();
}

INSTANTIATE_TEST_SUITE_P(Restaurants, FirstRegularLevel,
                         ::testing::Values(std::make_pair(3, 2), std::make_pair(4, 2), std::make_pair(5, 2),
                                           std::make_pair(6, 2), std::make_pair(7, 2), std::make_pair(8, 2),
                                           std::make_pair(9, 2), std::make_pair(10, 2), std::make_pair(11, 2),
                                           std::make_pair(12, 2), std::make_pair(13, 2), std::make_pair(14, 2)),
                         LevelName);

// A level of every restaurant at which its last station has opened: the tap-only player serves
// dishes of every station line of the kitchen (fryers and curry pots tapped, batches waited for,
// drinks poured, skewers served), and the level runs to one decision.
class EveryStationLevel : public PlayedLevel {};

TEST_P(EveryStationLevel, EveryLineServes) {
    // A line's made ingredient -> its station's kind, read once the kitchen stands.
    std::map<int, std::string> lineOf;
    testsupport::AutoPlayer player;
    auto* g = Play(player);
    ASSERT_TRUE(g);
    for (auto* m : engine::FindObjectsOfType<Machine>(true)) {
        if (dynamic_cast<BunMachine*>(m) || !m->gameObject()->activeInHierarchy()) continue;  // trays: the grill's line
        lineOf[m->foodId] = typeid(*m).name();
    }
    const auto [chapter, id] = GetParam();
    std::set<int> servedLines;
    for (int dish : g->servedFoods)
        for (const auto& t : FoodFactoryTemplates())
            if (t.first == dish)
                for (int part : t.second)
                    if (lineOf.count(part)) servedLines.insert(part);
    for (const auto& [food, kind] : lineOf) EXPECT_TRUE(servedLines.count(food)) << chapter << "-" << id << ": " << kind;
}

INSTANTIATE_TEST_SUITE_P(Restaurants, EveryStationLevel,
                         ::testing::Values(std::make_pair(3, 31), std::make_pair(4, 7), std::make_pair(5, 9),
                                           std::make_pair(6, 6), std::make_pair(7, 16), std::make_pair(8, 19),
                                           std::make_pair(9, 12), std::make_pair(10, 11), std::make_pair(11, 5),
                                           std::make_pair(12, 19), std::make_pair(13, 9), std::make_pair(14, 7)),
                         LevelName);

// Level 1-7 won by the tap-only player, who then presses the win panel's continue button and lands
// in the hub through the loading screen, with the win left for the hub and the save written.
class LevelToHub : public LevelRun {
protected:
    LevelToHub() {
        engine::SceneManager::Register("Loading", BuildLoadingScene);
        engine::SceneManager::Register("MainMenu", [](engine::Scene&) { engine::GameObject::Create("Hub"); });
        auto* obj = engine::GameObject::Create("SceneController");
        engine::DontDestroyOnLoad(obj);
        obj->AddComponent<SceneController>();
    }
    ~LevelToHub() override { PopupLinks::Clear(); }
    std::string ActiveScene() {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    // Steps the player until the continue button of the win panel shows, then presses it by path.
    void ContinueIntoTheHub() {
        auto* g = Game();
        ASSERT_TRUE(g && g->winPanel);
        auto* button = g->winPanel->continueBtn.get();
        for (int f = 0; f < 60 * 10 && !button->activeInHierarchy(); ++f) world().Advance(1);
        ASSERT_TRUE(button->activeInHierarchy());
        ASSERT_TRUE(testsupport::AutoPlayer::Press(button->Path()));
        for (int f = 0; f < 60 * 10 && ActiveScene() != "MainMenu"; ++f) world().Advance(1);
        EXPECT_EQ(ActiveScene(), "MainMenu");
    }
    // Lets a dish burn with nobody serving until the continue item is offered, answers the offer
    // with answer and steps half a second more.
    void BurnUntilTheContinueOffer(testsupport::AutoPlayer::OfferAnswer answer) {
        testsupport::AutoPlayer::Options neglect;
        neglect.serve = false;
        neglect.offers = answer;
        testsupport::AutoPlayer idle(neglect);
        for (int f = 0; f < 60 * 120 && idle.offers().empty(); ++f) {
            idle.Step();
            world().Advance(1);
        }
        ASSERT_EQ(idle.offers(), std::vector<int>{100300});
        for (int f = 0; f < 30; ++f) {
            idle.Step();
            world().Advance(1);
        }
    }
};

TEST_F(LevelToHub, TheTestPlayerWinsOneSevenAndContinuesIntoTheHub) {
    ASSERT_TRUE(Open(1, 7));
    testsupport::AutoPlayer player;
    ASSERT_TRUE(Play(player, 600));
    ASSERT_TRUE(outcome.winGold);
    auto* g = Game();
    EXPECT_EQ(g->winPanel->goldText->text, std::to_string(*outcome.winGold));
    EXPECT_EQ(g->winPanel->expText->text, std::to_string(g->levelData.GetRewardExperience()));
    ContinueIntoTheHub();
    ASSERT_TRUE(LevelDataController::instance->lastestPassedLevel);
    EXPECT_EQ(LevelDataController::instance->lastestPassedLevel->id, 7);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelToHub, AVideoContinueAfterABurnedDishAndThenAWin) {
    // The free second chance was claimed in an earlier level, so the regular offer opens.
    dc->ClaimFree(100300);
    PopupLinks::isRewardVideoAdsReady = [] { return true; };
    int videos = 0;
    PopupLinks::showVideoReward = [&videos](std::function<void()> earned, std::function<void()> closed,
                                            const std::string& place, engine::GameObject*, bool) {
        EXPECT_EQ(place, "item_panel");
        ++videos;
        earned();
        closed();
    };
    ASSERT_TRUE(Open(1, 7));
    ASSERT_NO_FATAL_FAILURE(BurnUntilTheContinueOffer(testsupport::AutoPlayer::OfferAnswer::Video));
    EXPECT_EQ(videos, 1);
    auto* g = Game();
    EXPECT_TRUE(g->burnedFoods.empty());  // the burned dish is back on its station
    testsupport::AutoPlayer player;
    ASSERT_TRUE(Play(player, 600));
    EXPECT_TRUE(outcome.winGold) << "gold " << g->totalGold << " of " << g->levelData.Objective();
    EXPECT_EQ(g->itemUsed, 1);
    EXPECT_EQ(dc->GetItemQuantity(100300), 0);  // a video spends no stock
}

TEST_F(LevelToHub, ARubyContinueBuysTheSecondChance) {
    dc->ClaimFree(100300);
    dc->SetRuby(45);
    ASSERT_TRUE(Open(1, 7));
    ASSERT_NO_FATAL_FAILURE(BurnUntilTheContinueOffer(testsupport::AutoPlayer::OfferAnswer::Rubies));
    EXPECT_EQ(dc->Ruby(), 5);
    EXPECT_EQ(dc->GetItemQuantity(100300), 0);  // bought and used at once
    EXPECT_EQ(Game()->itemUsed, 1);
    EXPECT_TRUE(Game()->burnedFoods.empty());
}

// A tap on pause while the pause may not open (an offer waits for its answer) opens it as soon as
// it may; a level that ends first forgets it.
TEST_F(LevelToHub, APauseTappedWhileItCannotOpenOpensAsSoonAsItCan) {
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends ? "the level ends first" : "the answer comes");
        ASSERT_TRUE(Open(1, 7));
        Seconds(5);
        auto* game = Game();
        game->waiting = true;
        ASSERT_FALSE(game->CanOpenPause());
        ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelControls/PauseBtn"));
        Frames(2);
        auto* pause = game->pausePanel.get();
        EXPECT_FALSE(pause->IsOpen());
        EXPECT_TRUE(game->pauseAsked()) << "the tap is kept";
        if (ends) game->isEndGame = true;
        game->waiting = false;
        Frames(2);
        EXPECT_EQ(pause->IsOpen(), !ends);
        EXPECT_FALSE(game->pauseAsked());
    }
}

// Pause opened over the goals card (the back key waits for the card), a booster's buying popup
// opened from it and closed, the pause continued: once the card is gone the back key opens the
// pause again.
TEST_F(LevelToHub, TheBackKeyOpensThePauseAfterPopupsOpenedAndClosedOverTheGoalsCard) {
    for (int id = 1; id <= 15; ++id) dc->SetLevelState(1, id, 1);  // the pause's boosters unlocked
    for (int id = 1; id <= 30; ++id) dc->SetLevelState(2, id, 1);
    const int anti = ItemId(ItemType::Anti_OverCook);
    dc->AddItem(anti, -dc->GetItemQuantity(anti));
    ASSERT_TRUE(Open(1, 7));
    Frames(10);
    auto* card = engine::GameObject::FindByName("Canvas/GoalsCard");
    ASSERT_TRUE(card && card->activeInHierarchy()) << "the goals card shows";
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelControls/PauseBtn"));
    Frames(2);
    auto* pause = Game()->pausePanel.get();
    ASSERT_TRUE(pause->IsOpen());
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelPopups/PausePanel/Pause/Frame/Booster0"));
    Seconds(0.5);
    auto* buy = engine::FindObjectOfType<GamePlayBuyItemPanelController>();
    ASSERT_TRUE(buy) << "the booster's buying popup opens";
    ASSERT_TRUE(testsupport::AutoPlayer::Press(buy->gameObject()->Path() + "/Frame/CloseBtn"));
    Seconds(0.5);
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelPopups/PausePanel/Pause/Frame/ContinueBtn"));
    Seconds(0.5);
    EXPECT_FALSE(pause->IsOpen());
    for (int f = 0; f < 60 * 10 && card->activeInHierarchy(); ++f) world().Advance(1);
    ASSERT_FALSE(card->activeInHierarchy()) << "the goals card goes";
    Seconds(1);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0) << "nothing left on the back stack";
    engine::Input::PressBack();
    Frames(2);
    EXPECT_TRUE(pause->IsOpen()) << "the back key opens the pause";
}

TEST_F(LevelToHub, ThePauseButtonPausesAndItsQuitLeavesForTheHub) {
    ASSERT_TRUE(Open(1, 7));
    Seconds(5);
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelControls/PauseBtn"));
    Frames(2);
    auto* pause = Game()->pausePanel.get();
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(pause->message->text, "Level 7");
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelPopups/PausePanel/Pause/Frame/ContinueBtn"));
    Seconds(0.5);
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    engine::Input::PressBack();  // the back key opens it too
    Frames(2);
    ASSERT_TRUE(pause->IsOpen());
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelPopups/PausePanel/Pause/Frame/ExitBtn"));
    Frames(2);
    ASSERT_TRUE(testsupport::AutoPlayer::Press("LevelPopups/PausePanel/Quit/Frame/QuitBtn"));
    for (int f = 0; f < 60 * 10 && ActiveScene() != "MainMenu"; ++f) world().Advance(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}
