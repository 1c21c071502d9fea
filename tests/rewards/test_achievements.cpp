// Achievements: the counters fed by a real level (serves, combos, hearts, a won level), the
// restaurant round rule, the ready-to-claim test and refused definitions.
#include "tests/support/Taps.h"
#include "tests/kitchen/KitchenFixture.h"

#include "core/AchivementController.h"
#include "core/ItemType.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "rewards/achievements/AchivementLinks.h"

#include <gtest/gtest.h>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

// Lets the tests move the achievement counters in two ways, by playing a built level or by calling
// the controller directly, and read them back through Value().
class Achievements : public kitchentest::KitchenTest {
protected:
    Achievements() {
        achievements = AchivementController::Instance.get();
        // Linked before any level is built, because the tests that play a level expect the
        // counters to move from play alone.
        AchivementLinks::Link();
    }
    int Value(AchivementID id) { return achievements->GetCurrentAchivementValue(id); }
    // Leaves out empty slots and customers who are not waiting yet, so the result can be shorter
    // than activeCustomers. The pointers are borrowed from that list and hold only while it keeps
    // the customers.
    std::vector<CustomerController*> Waiting() {
        std::vector<CustomerController*> out;
        for (auto& c : customers->activeCustomers)
            if (c && c->isWaiting) out.push_back(c.get());
        return out;
    }
    // Expects levels->currentLevel to be set already. The tutorial flag and the goal icon are set
    // before the frame is stepped, so the controller has both at its first update.
    void BuildQuietLevel() {
        BuildLevel(3, false);
        game = level->AddComponent<GameController>();
        game->isTut = true;
        game->objectiveIcon = level->Find("GoalIcon");
        Frames(1);
    }

    AchivementController* achievements = nullptr;
};

}  // namespace

TEST_F(Achievements, ServesCombosAndHeartsOfARealLevelCount) {
    auto l = MakeLevel(1, 500, 1, 60, 0);
    l.waves = {"11_11_11", "11_11_11", "11_11_11"};
    levels->currentLevel = l;
    BuildQuietLevel();
    customers->SpawnWave();
    // Steps until three customers wait but gives up after 3600 frames, so a wave that never
    // arrives fails the assert below instead of hanging the test.
    for (int i = 0; i < 3600 && Waiting().size() < 3; ++i) Frames(1);
    ASSERT_EQ(Waiting().size(), 3u);
    // Every order served quickly, so the combo bar passes three.
    int toasts = 0, coffees = 0, dishes = 0;
    for (auto* c : Waiting()) {
        // Patience is refilled before serving, so the time spent on the customers before doesn't
        // cost this one the heart.
        c->remainTime = c->waitTime;
        // Loops over a copy, so that a change ServeFood makes to the customer's own list can't
        // upset the iteration.
        for (int food : std::vector<int>(c->foodOrders)) {
            // The comparisons add 0 or 1, so the expected totals follow whatever the customers
            // ordered: 1100 and 1105 go to one record, 1000 to another.
            toasts += food == 1100 || food == 1105;
            coffees += food == 1000;
            ++dishes;
            c->ServeFood(Dish(food));
            Seconds(0.3);
        }
    }
    // With fewer than three dishes the combo could not reach three, and the check of Achivement_17
    // would mean nothing.
    ASSERT_GE(dishes, 3);
    EXPECT_EQ(Value(AchivementID::Achivement_1), toasts);
    EXPECT_EQ(Value(AchivementID::Achivement_3), coffees);
    EXPECT_EQ(Value(AchivementID::Achivement_26), dishes);
    EXPECT_EQ(Value(AchivementID::Achivement_17), 1);  // the combo reached three once
    // The heart and the served customer are read only after this wait, unlike the dish counters,
    // which are checked straight away.
    Seconds(3);
    // Each order was complete with more than half the patience left: a heart and a served customer.
    EXPECT_EQ(Value(AchivementID::Achivement_22), 3);
    EXPECT_EQ(Value(AchivementID::Achivement_15), 3);
}

TEST_F(Achievements, DishCombosAndBoostersFollowTheirTables) {
    struct Serve {
        int food;
        AchivementID id;  // the dish's own record
        int own, all;     // added to it and to the all-dishes record
    };
    // 1131 is the odd one out: it adds to neither its own record nor the one for all dishes, while
    // 1130 adds to both.
    const std::vector<Serve> serves{{1130, AchivementID::Achivement_1, 1, 1},
                                    {1131, AchivementID::Achivement_1, 0, 0},
                                    {2263, AchivementID::Achivement_6, 1, 1},
                                    {3300, AchivementID::Achivement_10, 1, 1}};
    for (const auto& s : serves) {
        // Values are taken before each call and compared as differences, because the dishes share
        // records: 1130 and 1131 both use Achivement_1, and all four use Achivement_26.
        const int own = Value(s.id), all = Value(AchivementID::Achivement_26);
        achievements->OnServeFood(s.food);
        EXPECT_EQ(Value(s.id) - own, s.own) << s.food;
        EXPECT_EQ(Value(AchivementID::Achivement_26) - all, s.all) << s.food;
    }
    // Five combo lengths are reported once each, yet each of the three records ends at 1, so a
    // longer combo doesn't also count for the shorter ones.
    for (int combo : {2, 3, 4, 5, 6}) achievements->OnDoCombo(combo);
    for (auto id : {AchivementID::Achivement_17, AchivementID::Achivement_18, AchivementID::Achivement_19})
        EXPECT_EQ(Value(id), 1);
    // A booster used twice in one win counts once.
    achievements->OnWinUseItems({100000, 100000, 100200, 101000});
    EXPECT_EQ(Value(AchivementID::Achivement_12), 1);
    EXPECT_EQ(Value(AchivementID::Achivement_21), 1);
    // Nothing in this list feeds Achivement_13. The next test moves it with a win whose boosters
    // include 110000.
    EXPECT_EQ(Value(AchivementID::Achivement_13), 0);
}

TEST_F(Achievements, AWonLevelCountsItsBoostersAndTheStreakALossEndsIt) {
    // The continue items are owned, so a loss offers the regular offer popup.
    for (auto item : {ItemType::Add_Customers, ItemType::Add_Seconds, ItemType::Second_Chance}) {
        dc->ClaimFree(ItemId(item));
        dc->AddItem(ItemId(item), 5);
    }
    // Plays one level from start to end: a win by adding gold, a loss by letting time run out. The
    // boosters and the level data have to be in place before the GameController is added. The
    // fixture's `level` and `game` are replaced on each call, while the counters carry over.
    auto play = [&](bool win, std::vector<int> boosters) {
        levels->items = std::move(boosters);
        levels->currentLevel = MakeLevel(1, 10, 1, 3, 0);
        level = engine::GameObject::Create("Level");
        game = level->AddComponent<GameController>();
        LevelPanelsBuilder::Build(*game, nullptr, false, false);
        Frames(1);
        Seconds(1);
        if (win) game->IncreaseGold(20, false);
        // A loss offers more time first: declined.
        for (int f = 0; f < 8 * 60; ++f) {
            Frames(1);
            // Looked up on every frame because the offer appears only some time into a loss. One
            // that is already hiding is left alone, and the tap is repeated until the offer
            // accepts it.
            if (auto* offer = engine::FindObjectOfType<BuyOrWatchAdsItemPanel>(); offer && !offer->hiding())
                engine::Input::Tap(testsupport::ShownNamed(offer->gameObject(), "CloseBtn"));  // once it takes a tap
        }
        ASSERT_TRUE(game->isEndGame);
        // The finished level is removed, with a frame for that to take effect, before the next
        // call builds its own.
        engine::Destroy(level);
        Frames(1);
    };
    play(true, {100000});
    play(true, {110000, 100200});
    // Two wins in a row make a streak of 2. The booster records reach 1 each across both wins,
    // since the counters are not reset between levels.
    EXPECT_EQ(Value(AchivementID::Achivement_2), 2);
    EXPECT_EQ(Value(AchivementID::Achivement_12), 1);
    EXPECT_EQ(Value(AchivementID::Achivement_13), 1);
    EXPECT_EQ(Value(AchivementID::Achivement_21), 1);
    play(false, {});
    // A loss sets the streak back to 0 instead of just leaving it at 2.
    EXPECT_EQ(Value(AchivementID::Achivement_2), 0);
}

TEST_F(Achievements, ARestaurantRoundCountsOnceAllItsLevelsReachTheNextState) {
    const int count = dc->GetTotalLevelsPerRestaurant(2);
    ASSERT_GT(count, 0);
    // With every level of restaurant 2 in state 2 and the record at 1, the first check moves the
    // record to 2. The second finds nothing new and must not count the same round again.
    for (int id = 1; id <= count; ++id) dc->SetLevelState(2, id, 2);
    achievements->GetAchivementData(AchivementID::Achivement_24)->CurrentValue = 1;
    achievements->CheckAchivementWinAllChapter(2);
    EXPECT_EQ(Value(AchivementID::Achivement_24), 2);
    achievements->CheckAchivementWinAllChapter(2);
    EXPECT_EQ(Value(AchivementID::Achivement_24), 2);
    // Restaurants past 4 have no round record; a finished record stops counting.
    achievements->CheckAchivementWinAllChapter(5);
    // State 3 on every level would otherwise call for another step, so it is idDone = 3 that holds
    // the record at 2.
    for (int id = 1; id <= count; ++id) dc->SetLevelState(2, id, 3);
    achievements->GetAchivementData(AchivementID::Achivement_24)->idDone = 3;
    achievements->CheckAchivementWinAllChapter(2);
    EXPECT_EQ(Value(AchivementID::Achivement_24), 2);
}

TEST_F(Achievements, ATierReadyToClaimLightsTheBadgeUntilItIsClaimed) {
    EXPECT_FALSE(achievements->CheckAchivementNotification());
    auto* streak = achievements->GetAchivementData(AchivementID::Achivement_2);
    // The value is set to exactly the target: reaching it is enough, it need not be passed.
    streak->CurrentValue = achievements->GetAchivementTarget(AchivementID::Achivement_2);
    EXPECT_TRUE(achievements->CheckAchivementNotification());
    streak->idDone = 1;  // claimed: the next target is higher
    EXPECT_FALSE(achievements->CheckAchivementNotification());
    // A saved tier out of range reads as the last tier, never past the table.
    streak->idDone = 9;
    EXPECT_FALSE(achievements->CheckAchivementNotification());
    // A negative tier is held at the first one, so the target read back is Target[0].
    streak->idDone = -4;
    EXPECT_EQ(achievements->GetAchivementTarget(AchivementID::Achivement_2),
              achievements->GetAchivementDataDefault(AchivementID::Achivement_2)->Target[0]);
}

TEST_F(Achievements, RemoteDefinitionsWithBadNumbersAreRefusedForTheBuiltInOnes) {
    // A target of zero, a negative reward, two targets against three rewards, and text that is not
    // JSON.
    const std::vector<std::string> bad{
        R"({"Achivement":[{"id":"Achivement_1","Target":[0,5,9],"Reward":[1,2,3]}]})",
        R"({"Achivement":[{"id":"Achivement_1","Target":[1,5,9],"Reward":[1,-2,3]}]})",
        R"({"Achivement":[{"id":"Achivement_1","Target":[1,5],"Reward":[1,2,3]}]})",
        R"(not json)",
    };
    for (const auto& text : bad) {
        // The source keeps its own copy of the text, so it doesn't depend on the loop variable.
        // Other keys get an empty string.
        ConfigSource::SetRemote([text](const std::string& key) { return key == "achivement_datas" ? text : ""; });
        engine::Log::Capture log;
        achievements->LoadDefaultAchievement();
        // The remote texts define one achievement at most, so 26 or more shows that the built-in
        // table is in use and the remote one was dropped as a whole.
        EXPECT_GE(achievements->achivementDataDefaults.Achivement.size(), 26u) << text;
        EXPECT_FALSE(log.lines().empty()) << text;
    }
}
