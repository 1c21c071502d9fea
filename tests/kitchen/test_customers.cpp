// Customers: routing of dishes, hearts, the customer limit, seats and looks.
#include "tests/kitchen/KitchenFixture.h"


#include "core/ItemType.h"

#include <gtest/gtest.h>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

// Tests how customers are spawned, seated, served and sent away, either through a real wave or
// with customers placed by hand. Build must come first, since it sets the level data, makes the
// scene and attaches the game whose counters the tests read. A test then calls SpawnWave and steps
// frames until enough customers wait, or adds its own with MakeWaiting. Serving goes through the
// customer controller, the plate or one customer, depending on what the test has to pin down.
class Customers : public kitchentest::KitchenTest {
protected:
    // The scene with the level's hooks but no loop; the wave is spawned by hand.
    void Build(const LevelData& l, int seats) {
        levels->currentLevel = l;
        BuildLevel(seats, false);
        game = level->AddComponent<GameController>();
        game->isTut = true;
        game->objectiveIcon = level->Find("GoalIcon");
        Frames(1);
    }
    // A snapshot in the order of activeCustomers, leaving out empty entries and customers who are
    // not waiting. Tests that serve in a loop take it once, so their indexes keep meaning the same
    // customers.
    std::vector<CustomerController*> Waiting() {
        std::vector<CustomerController*> out;
        for (auto& c : customers->activeCustomers)
            if (c && c->isWaiting) out.push_back(c.get());
        return out;
    }
    // Runs until n customers wait (at most a minute of game time).
    void WaitForCustomers(size_t n) {
        for (int i = 0; i < 3600 && Waiting().size() < n; ++i) Frames(1);
        ASSERT_EQ(Waiting().size(), n);
    }
    // Bypasses the spawn loop, so the customer takes no seat. Call order matters: customers are
    // appended to activeCustomers, and between equal patience the earlier one is served first.
    CustomerController* MakeWaiting(const std::string& name, float remain, std::vector<int> orders, bool waiting = true) {
        auto* c = engine::GameObject::Create(name, level)->AddComponent<CustomerController>();
        c->remainTime = remain;
        c->waitTime = 30;
        c->foodOrders = std::move(orders);
        c->isWaiting = waiting;
        customers->activeCustomers.emplace_back(c);
        return c;
    }
};

}  // namespace

TEST_F(Customers, ADishGoesToTheWaitingCustomerWithTheLeastPatienceLeft) {
    Build(MakeLevel(1, 50, 1, 60, 0), 1);
    auto* relaxed = MakeWaiting("Relaxed", 20, {1100});
    auto* firstOfEqual = MakeWaiting("First", 8, {1100, 1000});
    auto* secondOfEqual = MakeWaiting("Second", 8, {1100});
    auto* leaving = MakeWaiting("Leaving", 1, {1100}, false);
    auto* coffeeOnly = MakeWaiting("Coffee", 2, {1000});
    EXPECT_TRUE(customers->CheckFood(1100));
    EXPECT_FALSE(customers->CheckFood(1105));

    // Leaving (1 s) is not waiting and Coffee (2 s) wants no toast, so the choice is between the
    // two with 8 s, and the first created wins. Later toasts go to Second and then to Relaxed, who
    // has 20 s.
    customers->ServeFood(Dish(1100));
    EXPECT_EQ(firstOfEqual->foodOrders, std::vector<int>{1000});
    EXPECT_EQ(secondOfEqual->foodOrders, std::vector<int>{1100});
    EXPECT_EQ(leaving->foodOrders, std::vector<int>{1100});
    customers->ServeFood(Dish(1100));
    EXPECT_TRUE(secondOfEqual->foodOrders.empty());
    customers->ServeFood(Dish(1100));
    EXPECT_TRUE(relaxed->foodOrders.empty());
    // Only the leaving customer still wants toast: nobody gets it.
    EXPECT_FALSE(customers->CheckFood(1100));
    customers->ServeFood(Dish(1100));
    EXPECT_EQ(leaving->foodOrders, std::vector<int>{1100});
    EXPECT_EQ(coffeeOnly->foodOrders, std::vector<int>{1000});
    EXPECT_EQ(game->totalGold, 3 * 10);  // toast is worth 10 at level 1
}

TEST_F(Customers, AHeartNeedsStrictlyMoreThanHalfThePatienceLeft) {
    auto l = MakeLevel(2, 5, 1, 60, 0);
    l.waves = {"1_1", "1_1", "1_1"};
    Build(l, 2);
    customers->SpawnWave();
    WaitForCustomers(2);
    auto waiting = Waiting();
    const float half = waiting[0]->waitTime / 2;
    // Exactly half earns nothing and 0.01 more earns a heart, so the total reads 0 after the first
    // serve and 1 after the second, the same as the index.
    const std::vector<float> remain{half, half + 0.01f};
    for (size_t i = 0; i < 2; ++i) {
        waiting[i]->remainTime = remain[i];
        ASSERT_NE(PlatedDish(waiting[i]->foodOrders[0]), nullptr);
        ASSERT_TRUE(TapPlate());
        EXPECT_FALSE(servePlate->activeFood);  // a wanted dish is served by a single tap
        EXPECT_EQ(game->totalHeart, static_cast<int>(i)) << "patience " << remain[i];
    }
    EXPECT_EQ(game->servedFoods.size(), 2u);
}

TEST_F(Customers, TheCustomerLimitCountsEveryFinishedVisit) {
    auto l = MakeLevel(1, 50, 2, 10, 3);
    l.waves = {"1_1_1", "1_1_1", "1_1_1"};
    l.customerWaitTime = {3, 3, 3};
    Build(l, 3);
    kitchentest::MessageLog violations;
    bus->AddSubcriber(CookingMessageType::OnConditionViolate, &violations);
    // No level loop runs here to start play, so the test sets the flag itself.
    game->isPlaying = true;
    customers->SpawnWave();
    WaitForCustomers(1);
    auto* served = Waiting()[0];
    customers->ServeFood(Dish(served->foodOrders[0]));
    // Long enough for the two customers nobody serves to lose patience, leave and hand back their
    // seats.
    Seconds(30);
    // Despite its name this counts finished visits, served or not: one served and two unserved
    // make 3. The third visit reaches the limit, and the violation is reported once.
    EXPECT_EQ(game->totalServerCustomer, 3);
    EXPECT_EQ(game->totalUnservedCustomer, 2);
    EXPECT_EQ(game->totalCustomerVisited, 3);
    EXPECT_EQ(static_cast<int>(violations.got.size()), 1);
    EXPECT_TRUE(customers->activeCustomers.empty());
    EXPECT_EQ(customers->customersPool.size(), 3u);
    EXPECT_EQ(customers->freeSeats.size(), 3u);
    bus->RemoveSubcriber(CookingMessageType::OnConditionViolate, &violations);
}

TEST_F(Customers, AnAddedWaveGivesBackTheSeatOfTheCustomerItStopped) {
    auto l = MakeLevel(1, 50, 1, 60, 0);
    l.customerIntervals = {10, 10, 10};
    Build(l, 1);
    customers->SpawnWave();
    Seconds(1);  // the loop holds the only seat while it waits to spawn
    EXPECT_TRUE(customers->freeSeats.empty());
    EXPECT_TRUE(customers->activeCustomers.empty());
    // With a single seat, the added wave can seat somebody only if the stopped loop returns the
    // one it held. The 12 s that follow cover the 10 s interval.
    customers->SpawnAdditionWave(1);
    Seconds(12);
    EXPECT_EQ(customers->activeCustomers.size(), 1u);
    EXPECT_FALSE(customers->isWorking);
}

TEST_F(Customers, SpawnsWithoutAUsableLookAreSkipped) {
    // Locks every look before the wave starts, so each spawn has nothing to pick from. The loop
    // must still finish and keep both seats free instead of waiting for a look.
    for (auto& c : dc->gameData.customerDatas) c.isUnlock = false;
    Build(MakeLevel(1, 50, 1, 60, 0), 2);
    engine::Log::Capture log;
    customers->SpawnWave();
    Seconds(10);
    EXPECT_TRUE(customers->activeCustomers.empty());
    EXPECT_FALSE(customers->isWorking);
    EXPECT_EQ(customers->freeSeats.size(), 2u);
    EXPECT_TRUE(log.Contains("no usable customer look"));
}

TEST_F(Customers, LooksOnScreenAreNotRepeatedWhileOthersAreFree) {
    auto l = MakeLevel(1, 50, 1, 60, 0);
    l.waves = {"1_1", "1_1", "1_1"};
    Build(l, 2);
    customers->SpawnWave();
    WaitForCustomers(2);
    auto waiting = Waiting();
    EXPECT_NE(waiting[0]->customerId, waiting[1]->customerId);
}

TEST_F(Customers, AServeGivesBackAFifthOfThePatienceNeverAboveFullAndDoubleCoinDoublesTheGold) {
    auto l = MakeLevel(1, 50, 1, 60, 0);
    l.waves = {"11_11", "11_11", "11_11"};
    Build(l, 2);
    levels->items = {ItemId(ItemType::Double_Coin)};
    customers->SpawnWave();
    WaitForCustomers(2);
    auto waiting = Waiting();
    const float full = waiting[0]->waitTime;
    const std::vector<float> before{10, full - 1};
    // A serve adds 0.2 of the full patience, capped at full. If full were 30, 10 would rise to 16,
    // while 29 would stop at 30 and not reach 35.
    const std::vector<float> after{10 + 0.2f * full, full};
    int gold = 0;
    for (size_t i = 0; i < 2; ++i) {
        waiting[i]->remainTime = before[i];
        const int id = waiting[i]->foodOrders[0];
        gold += 2 * dc->GetFoodValue({id});
        // Served directly rather than through the customer controller, whose choice by least
        // patience could hand the dish to the other customer.
        waiting[i]->ServeFood(Dish(id));
        Seconds(0.2);  // the served icon shrinks first
        // The tolerance covers the patience that runs down during the 0.2 s just stepped.
        EXPECT_NEAR(waiting[i]->remainTime, after[i], 0.25f) << "from " << before[i];
        EXPECT_EQ(waiting[i]->activeProducts.size(), 1u);
    }
    EXPECT_EQ(game->totalGold, gold);
}
