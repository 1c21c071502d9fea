// The display side of the level loop: the goal-progress pulse, the remaining limit, the hint hand
// and the upgrade marks.
#include "tests/kitchen/KitchenFixture.h"

#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/display/LevelDisplay.h"
#include "stations/IngredientHolder.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"
#include "stations/WaterMachine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

// The tests share one pattern: set the controller's public fields by hand, call one display
// method, then read the objects it drew on. fill and display are set by Start, so they stay null
// in the tests that build their level with BuildLevel or make a bare controller.
class LevelDisplayTest : public kitchentest::KitchenTest {
protected:
    // A level loop with a top bar: goal icon, progress bar (with its full-bar effect), texts.
    void Start(const LevelData& l) {
        // The level goes in before the controller is created, because by the end of the single
        // frame below the controller already shows this goal: a test reads "0/10" straight after
        // Start.
        levels->currentLevel = l;
        level = engine::GameObject::Create("Level");
        game = level->AddComponent<GameController>();
        auto* icon = engine::GameObject::Create("Goal", level);
        icon->AddComponent<engine::Image>();
        game->objectiveIcon = icon;
        auto* bar = engine::GameObject::Create("Bar", level);
        fill = bar->AddComponent<engine::Image>();
        // Inactive from the start and not handed to the controller here. The pulse test reads the
        // effect through game->progressSkeleton and expects it off until the goal is passed.
        engine::GameObject::Create("Full", bar)->SetActive(false);
        game->objectiveProgress = bar;
        display = engine::GameObject::Create("GoalDisplay", level);
        game->objectiveDisplay = display;
        game->objectiveProgressText = engine::GameObject::Create("Text", level)->AddComponent<engine::Text>();
        game->limitText = engine::GameObject::Create("Limit", level)->AddComponent<engine::Text>();
        game->objectiveSprites = {"goal_gold", "goal_heart", "goal_dish"};
        // One frame lets the new components start up, so a test sees finished texts and can change
        // the gains from there.
        Frames(1);
    }
    engine::Image* fill = nullptr;
    engine::GameObject* display = nullptr;
};

}  // namespace

TEST_F(LevelDisplayTest, GoalProgressPulsesFromTheOldGainToTheNew) {
    // The arguments are goal kind, goal, limit kind, limit and condition: earn 10 gold within 60
    // seconds, with no condition to break.
    Start(MakeLevel(1, 10, 1, 60, 0));
    EXPECT_EQ(game->objectiveProgressText->text, "0/10");
    game->totalGold = 4;
    game->ScaleObjecttiveIcon();
    // Long enough for the first pulse to end, so the next one starts from a settled 4 of 10 (a
    // fill of 0.4) and not from a bar still moving.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
    game->totalGold = 6;
    game->ScaleObjecttiveIcon();
    std::vector<std::string> shown;
    float pulse = 0;
    // Six frames are a tenth of a second at 60 frames a second. Sampling each one catches the
    // pulse in motion; a single check afterwards would see the scale back at 1.
    for (int f = 0; f < 6; ++f) {
        Frames(1);
        if (shown.empty() || shown.back() != game->objectiveProgressText->text)
            shown.push_back(game->objectiveProgressText->text);
        // Keeps the peak of the pulse. The two checks below bound each frame's scale between 1 and
        // 1.25, and the peak must then pass 1.1, so a display that never moves fails.
        pulse = std::max(pulse, display->transform().localScale.x);
        EXPECT_GE(display->transform().localScale.x, 1.0f);
        EXPECT_LE(display->transform().localScale.x, 1.25f);
        EXPECT_FLOAT_EQ(game->transform().localScale.x, 1.0f) << "the level's own object is left alone";
    }
    EXPECT_GT(pulse, 1.1f) << "the goal display pulses";
    // shown holds a text once for each change, so its front is what the first sampled frame showed
    // and its back what the sixth did. Together they require the text to switch from the old gain
    // to the new within these six frames.
    EXPECT_EQ(shown.front(), "4/10");
    EXPECT_EQ(shown.back(), "6/10");
    Seconds(0.2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    EXPECT_EQ(game->objectiveProgressText->text, "6/10");
    EXPECT_FLOAT_EQ(display->transform().localScale.x, 1.0f);
    EXPECT_FALSE(game->progressSkeleton->activeSelf());
    // Above the goal: a full bar, the true gain, and the full-bar effect for good.
    game->totalGold = 13;
    // The fill is capped while the text is not: 13 of 10 would be 1.3, yet the bar stops at 1.0
    // and the text still reads 13/10.
    game->ScaleObjecttiveIcon();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(game->objectiveProgressText->text, "13/10");
    EXPECT_TRUE(game->progressSkeleton->activeSelf());
}

TEST_F(LevelDisplayTest, AGoalOfZeroOrLessShowsAFullBar) {
    // Dividing the gain by the goal would give 0/0 for a goal of 0 and an empty bar for -3, so
    // such goals need the full bar as a case of their own.
    for (int goal : {0, -3}) EXPECT_FLOAT_EQ(LevelDisplay::TargetFill(0, goal), 1.0f) << goal;
    Start(MakeLevel(1, 0, 1, 60, 0));
    game->ScaleObjecttiveIcon();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

TEST_F(LevelDisplayTest, TheLimitLeftNeverShowsBelowZero) {
    struct Row {
        int limitType, limit, bonus, finished;
        float playTime;
        int left;
    };
    // Time left is rounded up: 60 - 12.7 = 47.3 shows 48, and 60 + 20 - 70.2 = 9.8 shows 10.
    // Customers are whole numbers: 6 + 3 - 8 = 1. Overruns such as 5 - 9 and 6 - 8 stop at 0, and
    // limit kind 0, which sets no limit, gives 0 as well.
    const Row rows[] = {{1, 60, 0, 0, 12.7f, 48}, {1, 60, 20, 0, 70.2f, 10}, {1, 5, 0, 0, 9, 0},
                        {2, 6, 0, 4, 0, 2}, {2, 6, 3, 8, 0, 1}, {2, 6, 0, 8, 0, 0}, {0, 6, 0, 8, 0, 0}};
    auto* obj = engine::GameObject::Create("Rules");
    for (const Row& r : rows) {
        // Each row gets a new controller, so no counter carries over from the row before. No frame
        // runs in between, so LimitLeft sees just the values set here.
        auto* g = obj->AddComponent<GameController>();
        g->levelData = MakeLevel(1, 1, r.limitType, r.limit, 0);
        g->playTime = r.playTime;
        g->totalServerCustomer = r.finished;
        (r.limitType == 1 ? g->bonusTime : g->bonusCustomer) = r.bonus;
        EXPECT_EQ(LevelDisplay::LimitLeft(*g), r.left) << r.limitType << " " << r.limit;
    }
}

TEST_F(LevelDisplayTest, TheHintHandWaitsForATapAndFiveIdleSeconds) {
    BuildLevel();
    auto* hand = engine::GameObject::Create("Hand");
    hand->SetActive(false);
    game->hand = hand;
    auto* plateObj = engine::GameObject::Create("HintPlate", level);
    plateObj->transform().localPosition = {2, -4, 0};
    auto* plate = plateObj->AddComponent<ServePlateController>();
    Seconds(8);  // customers are waiting by now
    ASSERT_FALSE(customers->activeCustomers.empty());
    // The dish is taken from the first waiting customer's own order, so the plate holds something
    // that can be served and the hand has a reason to point at it.
    const int wanted = customers->activeCustomers.front()->foodOrders.front();
    auto* dish = foods->SpawnFoodById(wanted, plateObj);
    ASSERT_TRUE(dish);
    plate->activeFood = dish;
    // Replaces the level's plates, leaving this one as the sole plate the hint can choose.
    game->plates = {engine::Ref<ServePlateController>(plate)};
    Seconds(6);
    EXPECT_FALSE(hand->activeSelf());  // nothing before the first tap
    // The first tap starts the idle count. The hand is still hidden 4.5 seconds later and is out
    // at 5.5, which brackets the five-second wait.
    engine::Input::TapAt({5, 5});
    Seconds(4.5);
    EXPECT_FALSE(hand->activeSelf());
    Seconds(1);
    ASSERT_TRUE(hand->activeSelf());
    // The hand stands one unit to the right of the plate and one below it: from (2, -4) to (3,
    // -5).
    EXPECT_FLOAT_EQ(hand->transform().position().x, 3);
    EXPECT_FLOAT_EQ(hand->transform().position().y, -5);
    // A further tap puts the hand away within two frames.
    engine::Input::TapAt({5, 5});
    Frames(2);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(LevelDisplayTest, UpgradeMarksShowOnceOnTheLastOfEachKind) {
    Start(MakeLevel(1, 10, 1, 60, 0));
    dc->SetLevelState(1, 1, 1);  // the chapter's first level was finished
    // Stands in for the real effect with a plain child named "Mark", so marks can be counted among
    // an object's children.
    dc->upgradeEffect = [](engine::GameObject* parent) { return engine::GameObject::Create("Mark", parent); };
    auto holder = [&](const char* name, int id) {
        auto* h = engine::GameObject::Create(name, level)->AddComponent<IngredientHolder>();
        h->id = id;
        return engine::Ref<IngredientHolder>(h);
    };
    auto plate = [&](const char* name, int id, int idFood) {
        auto* p = engine::GameObject::Create(name, level)->AddComponent<ServePlateController>();
        p->id = id;
        p->idFood = idFood;
        return engine::Ref<ServePlateController>(p);
    };
    game->lstHolder = {holder("Bread", 1100), holder("Jam", 5)};
    game->plates = {plate("PlateA", 100, 1100), plate("PlateB", 100, 1100), plate("PlateC", 200, 1000)};
    // Traced through: 1100 comes twice and matches Bread both times, which makes two marks. 100 is
    // the id of PlateA and PlateB, and the later of them takes the mark. Jam (5) and PlateC (200)
    // match nothing. Plates go by id here: had 1100 matched PlateB's idFood too, it would hold
    // more than one mark.
    dc->DataUpgrade().listUpgrade = {1100, 1100, 100};
    game->CheckAndShowEffectUpgrade();
    auto marks = [](const engine::Ref<engine::Component>& c) {
        int n = 0;
        for (auto* ch : c->gameObject()->children()) n += ch->name() == "Mark";
        return n;
    };
    EXPECT_EQ(marks(game->lstHolder[0]), 2);  // one mark per matching entry
    EXPECT_EQ(marks(game->lstHolder[1]), 0);
    EXPECT_EQ(marks(game->plates[0]), 0);
    EXPECT_EQ(marks(game->plates[1]), 1);  // the last plate of the 1100 group
    EXPECT_EQ(marks(game->plates[2]), 0);
    EXPECT_TRUE(dc->DataUpgrade().listUpgrade.empty());
    // In a tutorial level nothing is marked, but the list is emptied all the same.
    dc->DataUpgrade().listUpgrade = {5};
    // Jam has id 5, so the entry would match it outside a tutorial. Its count of zero therefore
    // comes from this flag and not from a missing match.
    game->isTut = true;
    game->CheckAndShowEffectUpgrade();
    EXPECT_EQ(marks(game->lstHolder[1]), 0);
    EXPECT_TRUE(dc->DataUpgrade().listUpgrade.empty());
}

TEST_F(LevelDisplayTest, AnUpgradedStationIsMarkedOnTheLastOfItsKindAtItsPlaceAndToppingsOnEach) {
    Start(MakeLevel(1, 10, 1, 60, 0));
    dc->SetLevelState(1, 1, 1);
    dc->upgradeEffect = [](engine::GameObject* parent) { return engine::GameObject::Create("Mark", parent); };
    auto station = [&](const char* name, int id, engine::Vec3 at) {
        auto* obj = engine::GameObject::Create(name, level);
        obj->transform().localPosition = at;
        auto* m = obj->AddComponent<WaterMachine>();
        m->id = id;
        return engine::Ref<Machine>(m);
    };
    // Toppings are matched by foodId, while the stations above are matched by id.
    auto topping = [&](const char* name, int foodId) {
        auto* t = engine::GameObject::Create(name, level)->AddComponent<ToppingIngredient>();
        t->foodId = foodId;
        return engine::Ref<ToppingIngredient>(t);
    };
    game->machines = {station("ColaA", 3, {1, 2, 0}), station("ColaB", 3, {4, -1, 0}), station("Fryer", 4, {0, 0, 0})};
    game->toppings = {topping("Cheese", 30), topping("Sauce", 31), topping("Cheese2", 30)};
    // 3 matches ColaA and ColaB, and the mark goes to ColaB as the later one. 30 matches Cheese
    // and Cheese2, and both are marked. Fryer (4) and Sauce (31) stay bare.
    dc->DataUpgrade().listUpgrade = {3, 30};
    game->CheckAndShowEffectUpgrade();
    auto marksOf = [](const engine::Component* c) {
        std::vector<engine::GameObject*> out;
        for (auto* ch : c->gameObject()->children())
            if (ch->name() == "Mark") out.push_back(ch);
        return out;
    };
    EXPECT_TRUE(marksOf(game->machines[0].get()).empty());
    const auto mark = marksOf(game->machines[1].get());
    ASSERT_EQ(mark.size(), 1u) << "one mark, on the last station of the upgraded kind";
    EXPECT_TRUE(marksOf(game->machines[2].get()).empty());
    EXPECT_EQ(marksOf(game->toppings[0].get()).size(), 1u);
    EXPECT_TRUE(marksOf(game->toppings[1].get()).empty());
    EXPECT_EQ(marksOf(game->toppings[2].get()).size(), 1u) << "every topping of the upgraded kind";
}

// Where the hint hand goes when no plated dish is wanted: a station's finished dish, else the next
// step of an ordered dish (a finished base on a station, the holder of a standby base station, a
// burned base station), with an empty plate to take it.
enum class HintStation { FinishedWanted, BaseCompleted, BaseStandby, BaseBurned };

// Each row lays out one empty plate, one station and one holder, then varies the station's dish,
// its state and the holder's id so that a single place is the right next step.
class HintPriorities : public LevelDisplayTest, public ::testing::WithParamInterface<HintStation> {};

TEST_P(HintPriorities, TheHandGoesToTheStationOrHolderOfTheNextStep) {
    const HintStation row = GetParam();
    BuildLevel();
    auto* hand = engine::GameObject::Create("Hand");
    hand->SetActive(false);
    game->hand = hand;
    Seconds(8);  // customers are waiting by now
    ASSERT_FALSE(customers->activeCustomers.empty());
    auto* customer = customers->activeCustomers.front().get();
    // These asserts guard the front() and [0] reads around them, which are undefined on an empty
    // vector.
    ASSERT_FALSE(customer->activeProducts.empty());
    auto* product = customer->activeProducts.front().get();
    ASSERT_FALSE(product->foodBase.ingredientIds.empty());
    // wanted is the whole ordered dish; base is the first ingredient of that order's base, the
    // thing a station has to make first.
    const int wanted = customer->foodOrders.front(), base = product->foodBase.ingredientIds[0];
    const bool finished = row == HintStation::FinishedWanted;

    auto* plateObj = engine::GameObject::Create("EmptyPlate", level);
    plateObj->transform().localPosition = {-6, -4, 0};
    game->plates = {engine::Ref<ServePlateController>(plateObj->AddComponent<ServePlateController>())};
    auto* stationObj = engine::GameObject::Create("HintStation", level);
    stationObj->transform().localPosition = {6, -3, 0};
    auto* station = stationObj->AddComponent<WaterMachine>();
    // FinishedWanted and BaseCompleted both leave the station Completed and differ in this id
    // alone: the whole dish in the first, its base in the second.
    station->foodId = finished ? wanted : base;
    station->state = row == HintStation::BaseStandby ? MachineStates::Standby
                     : row == HintStation::BaseBurned ? MachineStates::Burned
                                                      : MachineStates::Completed;
    game->machines = {engine::Ref<Machine>(station)};
    auto* holderObj = engine::GameObject::Create("HintHolder", level);
    holderObj->transform().localPosition = {0, -7, 0};
    auto* holder = holderObj->AddComponent<IngredientHolder>();
    // Outside the standby row the id of -1 differs from the base, so the holder is no candidate
    // and the hand has to choose the station.
    holder->id = row == HintStation::BaseStandby ? base : -1;
    game->lstHolder = {engine::Ref<IngredientHolder>(holder)};

    // Called directly, so the first tap and the idle wait play no part. The call also moves the
    // hand, which is why its position is read straight after.
    const bool shown = LevelDisplay::CanEnableInstructionHand(*game);
    const auto at = hand->transform().position();
    // The margin of 1.5 leaves room for the hand's offset of one unit. Plate, holder and station
    // stand at x = -6, 0 and 6, so the hand cannot be near two of them at once. Requiring shown
    // keeps a hand that was not placed from passing by chance.
    const auto near = [&](engine::GameObject* o) {
        const auto p = o->transform().position();
        return shown && std::abs(at.x - p.x) < 1.5f && std::abs(at.y - p.y) < 1.5f;
    };
    EXPECT_TRUE(near(row == HintStation::BaseStandby ? holderObj : stationObj));
}

INSTANTIATE_TEST_SUITE_P(Steps, HintPriorities,
                         ::testing::Values(HintStation::FinishedWanted, HintStation::BaseCompleted, HintStation::BaseStandby,
                                           HintStation::BaseBurned));
