// The level loop: rule queries, the reward, continue offers and the end of a level.
#include "tests/support/Taps.h"
#include "tests/kitchen/KitchenFixture.h"

#include "core/ItemType.h"
#include "core/PopupLinks.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/panels/LosePanelController.h"
#include "kitchen/panels/WinPanelController.h"

#include <gtest/gtest.h>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

// Plays a level without a person: a test sets the answers, starts the loop and runs it for some
// seconds, while Run taps the offers that open. offers then tells which items were offered, in
// order, and Won and Lost tell which panel the level ended on.
class LevelLoop : public kitchentest::KitchenTest {
protected:
    // A level scene with the loop and its panels only (no customers come). The continue items are
    // owned (their free claims used), so every offer opens the regular offer popup.
    GameController* StartLoop(const LevelData& l) {
        // Five of each item is the stock that later checks count from: one use leaves 4, and
        // videos leave 5.
        for (auto item : {ItemType::Add_Customers, ItemType::Add_Seconds, ItemType::Second_Chance}) {
            dc->ClaimFree(ItemId(item));
            dc->AddItem(ItemId(item), 5);
        }
        levels->currentLevel = l;
        level = engine::GameObject::Create("Level");
        game = level->AddComponent<GameController>();
        // The panels are built before the first frame, so the controller already has them when the
        // loop starts.
        LevelPanelsBuilder::Build(*game, nullptr, false, false);
        Frames(1);
        return game;
    }
    // The player's answer to each offer popup as it opens: the name of the button tapped on the
    // offer of that number (0 first).
    void AnswerOffers(std::function<std::string(int)> answer) { answer_ = std::move(answer); }
    // Runs the level, answering the offers by a tap once the button takes one.
    void Run(double seconds) {
        // Steps frame by frame, at 60 to the second, because an offer has to be noticed and
        // answered while the level is running.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            auto* offer = engine::FindObjectOfType<BuyOrWatchAdsItemPanel>();
            // Passes over frames with no popup, a popup that was already answered and one on its
            // way out, so an offer is counted once however many frames it stays up.
            if (!offer || offer == seen_.get() || offer->hiding()) continue;
            if (answer_) {
                const std::string button = answer_(static_cast<int>(offers.size()));
                // A tap that is not taken leaves seen_ and offers unchanged, so the next frame
                // tries again and asks answer_ for the same number. Without an answer_ the offer
                // is recorded and left open.
                if (!engine::Input::Tap(testsupport::ShownNamed(offer->gameObject(), button))) continue;
            }
            seen_ = offer;
            offers.push_back(offer->itemId);
        }
    }
    bool Lost() const { return game->losePanel && game->losePanel->gameObject()->activeSelf(); }
    bool Won() const { return game->winPanel && game->winPanel->gameObject()->activeSelf(); }
    std::vector<int> offers;
    std::function<std::string(int)> answer_;
    engine::Ref<BuyOrWatchAdsItemPanel> seen_;  // a popup already answered (null once it is gone)
};

}  // namespace

TEST_F(LevelLoop, RuleQueriesAndRewardFollowTheLevelCodes) {
    struct Row {
        int goalType, goal, limitType, limit, condition;
        int gold, comboGold, hearts, served, burned, thrown, unserved, finished;
        float playTime;
        int bonusTime, bonusCustomer;
        bool limitHolds, conditionHolds, goalReached;
        int reward;
    };
    // A limit holds while the count is below limit plus bonus, and equality breaks it: 59.99 of 60
    // holds, 60.0 does not, and 70 holds with 20 extra seconds (80). Customers work the same way:
    // 4 of 5 holds, 5 does not, and 7 holds against 5 + 3. Kinds 0 and 9 set no limit, whatever
    // the counters say.
    const std::vector<Row> rows{
        // goal kinds and the reward of each
        {1, 50, 0, 0, 0, 50, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, true, true, 50},
        {1, 50, 0, 0, 0, 49, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, true, false, 49},
        {2, 3, 0, 0, 0, 80, 15, 3, 0, 0, 0, 0, 0, 0, 0, 0, true, true, true, 45},
        {3, 4, 0, 0, 0, 80, 5, 0, 4, 0, 0, 0, 0, 0, 0, 0, true, true, true, 25},
        {3, 4, 0, 0, 0, 80, 5, 0, 3, 0, 0, 0, 0, 0, 0, 0, true, true, false, 20},
        {7, 0, 0, 0, 0, 80, 5, 9, 9, 0, 0, 0, 0, 0, 0, 0, true, true, true, 0},
        {7, 1, 0, 0, 0, 80, 5, 9, 9, 0, 0, 0, 0, 0, 0, 0, true, true, false, 0},
        // time limit, with and without extensions
        {1, 1, 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 59.99f, 0, 0, true, true, false, 0},
        {1, 1, 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60.0f, 0, 0, false, true, false, 0},
        {1, 1, 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 70.0f, 20, 0, true, true, false, 0},
        // customer limit counts finished visits
        {1, 1, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 4, 999, 0, 0, true, true, false, 0},
        {1, 1, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, false, true, false, 0},
        {1, 1, 2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 3, true, true, false, 0},
        {1, 1, 9, 5, 0, 0, 0, 0, 0, 0, 0, 0, 99, 999, 0, 0, true, true, false, 0},
        // conditions; unknown codes always hold
        {1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, true, false, false, 0},
        {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, true, true, false, 0},
        {1, 1, 0, 0, 2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, true, false, false, 0},
        {1, 1, 0, 0, 3, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, true, false, false, 0},
        {1, 1, 0, 0, 3, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, true, true, false, 0},
        {1, 1, 0, 0, 4, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, true, true, false, 0},
    };
    auto* obj = engine::GameObject::Create("Rules");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // A new controller for each row keeps counters from leaking between rows. No frame runs,
        // so the queries answer from the fields set here alone.
        auto* g = obj->AddComponent<GameController>();
        g->levelData = MakeLevel(r.goalType, r.goal, r.limitType, r.limit, r.condition);
        g->totalGold = r.gold;
        g->comboGold = r.comboGold;
        g->totalHeart = r.hearts;
        g->servedFoods.assign(static_cast<size_t>(r.served), 1100);
        g->burnedFoods.assign(static_cast<size_t>(r.burned), 1100);
        g->throwFoods.assign(static_cast<size_t>(r.thrown), 1100);
        g->totalUnservedCustomer = r.unserved;
        g->totalServerCustomer = r.finished;
        g->playTime = r.playTime;
        g->bonusTime = r.bonusTime;
        g->bonusCustomer = r.bonusCustomer;
        EXPECT_EQ(g->CheckGameLimit(), r.limitHolds) << "row " << i;
        // Condition 1 breaks on a burned dish, 2 on a thrown one and 3 on a customer left
        // unserved. Other counters may be above zero without breaking it: condition 3 holds with
        // one burned and one thrown.
        EXPECT_EQ(g->CheckGameCondition(), r.conditionHolds) << "row " << i;
        // Reaching the goal exactly is enough: 50 of 50 passes and 49 does not. The unknown kind 7
        // counts no gain, so a goal of 0 is reached and a goal of 1 is not, in spite of nine
        // hearts and nine dishes.
        EXPECT_EQ(g->CheckObjective(), r.goalReached) << "row " << i;
        // The gold goal pays the gold earned, even when missed (49). The heart and dish goals do
        // not pay out the 80 gold held: three hearts give 45, four dishes 25 and three dishes 20.
        // Kind 7 pays nothing.
        EXPECT_EQ(g->GetGoldsReward(), r.reward) << "row " << i;
    }
}

TEST_F(LevelLoop, GoalReachedWhenTheTimeRunsOutWinsWithoutAnOffer) {
    kitchentest::MessageLog rec;
    bus->AddSubcriber(CookingMessageType::OnWinGame, &rec);
    dc->SetEnergy(3);
    StartLoop(MakeLevel(1, 10, 1, 5, 0));
    Run(4);
    // The gold comes in during play and passes the goal of 10, yet the level goes on until its
    // time is up. The panel and collectedGold both report the full 12.
    game->IncreaseGold(12, false);
    Run(6);
    EXPECT_TRUE(game->isEndGame);
    EXPECT_TRUE(offers.empty());
    ASSERT_TRUE(Won());
    EXPECT_EQ(game->winPanel->goldText->text, "12");
    EXPECT_EQ(game->winPanel->expText->text, "50");
    EXPECT_EQ(levels->collectedGold, 12);
    // Energy was set to 3 before the level, so a win leaves the player one up.
    EXPECT_EQ(dc->Energy(), 4);
    ASSERT_EQ(rec.got.size(), 1u);
    EXPECT_EQ(rec.got[0].data->size(), 4u);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // rec is a local of this test, so it leaves the bus before it is destroyed.
    bus->RemoveSubcriber(CookingMessageType::OnWinGame, &rec);
}

TEST_F(LevelLoop, TimeOfferAddsSecondsAndADeclineLoses) {
    // Accepts the first offer and closes the next one, which takes the level through an extension
    // and then a loss.
    AnswerOffers([](int n) { return std::string(n == 0 ? "UseBtn" : "CloseBtn"); });
    StartLoop(MakeLevel(1, 10, 1, 5, 0));
    // Three seconds ahead of play, the 5 second limit, and one more for the offer to open and be
    // answered.
    Run(3 + 5 + 1);
    ASSERT_EQ(offers, std::vector<int>{ItemId(ItemType::Add_Seconds)});
    EXPECT_FALSE(game->isEndGame);
    EXPECT_TRUE(game->isPlaying);
    // Brackets the length of the extension: play is still on after 19 seconds, and two seconds
    // later the time has run out again and the second offer has come.
    Run(19);
    EXPECT_TRUE(game->isPlaying);
    Run(2);
    EXPECT_EQ(offers.size(), 2u);
    Run(1);
    EXPECT_TRUE(game->isEndGame);
    ASSERT_TRUE(Lost());
    EXPECT_EQ(game->losePanel->objectiveProgressText->text, "0/10");
    EXPECT_FALSE(game->losePanel->conditionIcon->gameObject()->activeSelf());
    // One of the five was used; closing the second offer costs nothing.
    EXPECT_EQ(dc->GetItemQuantity(ItemId(ItemType::Add_Seconds)), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1.71", 0), 1);
    EXPECT_EQ(game->activeItems, std::vector<int>{ItemId(ItemType::Add_Seconds)});
}

TEST_F(LevelLoop, BrokenConditionOffersSecondChanceEvenWithTheGoalReached) {
    AnswerOffers([](int) { return std::string("UseBtn"); });
    // Condition 2 is the one a thrown dish breaks. The 10 gold below meets the goal first, so the
    // offer has to come from the broken condition.
    StartLoop(MakeLevel(1, 10, 1, 30, 2));
    Run(4);
    game->IncreaseGold(10, false);
    game->OnPlayerThrowFood(1100);
    Run(1);
    ASSERT_EQ(offers, std::vector<int>{ItemId(ItemType::Second_Chance)});
    // Accepting the second chance empties the list of thrown dishes. With an entry left in it, the
    // condition would still count as broken when play resumes.
    EXPECT_TRUE(game->throwFoods.empty());
    Run(0.5);
    EXPECT_TRUE(game->isPlaying);
    // Runs past the 30 second limit. The goal is already met, so the level ends without a second
    // offer and keeps its 10 gold.
    Run(30);
    EXPECT_TRUE(game->isEndGame);
    EXPECT_EQ(offers.size(), 1u);
    EXPECT_EQ(levels->collectedGold, 10);
}

TEST_F(LevelLoop, TheThirdItemBuysTheLastPlayPhase) {
    PopupLinks::isRewardVideoAdsReady = [] { return true; };
    // The fake video pays out and closes within the same call, so the answer is complete as soon
    // as the button is tapped.
    PopupLinks::showVideoReward = [](std::function<void()> earned, std::function<void()> closed, const std::string&,
                                     engine::GameObject*, bool) {
        earned();
        closed();
    };
    AnswerOffers([](int) { return std::string("VideoBtn"); });
    StartLoop(MakeLevel(1, 10, 1, 2, 0));
    // Lead-in, the 2 second limit, three extensions of 10 seconds, and 5 spare seconds in which a
    // fourth offer would show up if there were one.
    Run(3 + 2 + 3 * 10 + 5);
    EXPECT_EQ(offers.size(), 3u);
    EXPECT_EQ(game->bonusTime, 30);  // a video adds 10 s
    EXPECT_TRUE(game->isEndGame);
    EXPECT_TRUE(Lost());
    EXPECT_EQ(dc->GetItemQuantity(ItemId(ItemType::Add_Seconds)), 5);  // videos spend no stock
    // The links are static and would otherwise carry the fake video into later tests.
    PopupLinks::Clear();
}

TEST_F(LevelLoop, AScenewithoutAnOfferDeclinesSoALevelAlwaysEnds) {
    engine::Log::Capture log;
    levels->currentLevel = MakeLevel(2, 5, 1, 3, 0);
    // No panels are built here, so no popup can open. The loop has to treat the offer as declined,
    // or it would wait for an answer forever.
    game = engine::GameObject::Create("Level")->AddComponent<GameController>();
    Seconds(3 + 3 + 2);
    EXPECT_TRUE(game->isEndGame);
    EXPECT_TRUE(log.Contains("continue offer"));
}

TEST_F(LevelLoop, CustomerLimitLevelRunsOneSecondAfterTheConditionBreaks) {
    AnswerOffers([](int) { return std::string("CloseBtn"); });
    // Condition 1 breaks on a burned dish. No customers come in this scene, so the limit of five
    // visits cannot end the level first.
    StartLoop(MakeLevel(1, 10, 2, 5, 1));
    Run(4);
    game->OnFoodBurned(1100);
    // Brackets the delay: 0.9 seconds after the burn the level still plays at normal speed, and by
    // 1.4 seconds it has stopped.
    Run(0.9);
    EXPECT_TRUE(game->isPlaying);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Run(0.5);
    EXPECT_FALSE(game->isPlaying);
    Run(1);
    EXPECT_EQ(offers, std::vector<int>{ItemId(ItemType::Second_Chance)});
}

TEST_F(LevelLoop, ReportsStartAndEndWithTheLevelString) {
    std::vector<std::string> reports;
    // The seams are replaced before StartLoop, so the report of the start is caught as well.
    LevelSeams::Get().logEventLevelStart = [&](const std::string& l) { reports.push_back("start " + l); };
    LevelSeams::Get().logEventLevelEnd = [&](const std::string& l) { reports.push_back("end " + l); };
    std::vector<LevelTrackingStatus> logs;
    LevelSeams::Get().levelLog = [&](int, int, LevelTrackingStatus s, int) { logs.push_back(s); };
    // The level string in both reports shows the same three numbers, 1_7_1.
    dc->SetLevelState(1, 7, 1);
    AnswerOffers([](int) { return std::string("CloseBtn"); });
    StartLoop(MakeLevel(1, 10, 1, 2, 0));
    // Covers the lead-in, the 2 second limit and the closed offer. With 0 of 10 gold the level is
    // lost, hence the final status.
    Run(8);
    EXPECT_EQ(reports, (std::vector<std::string>{"start 1_7_1", "end 1_7_1"}));
    EXPECT_EQ(logs, (std::vector<LevelTrackingStatus>{LevelTrackingStatus::start, LevelTrackingStatus::lose}));
}

TEST_F(LevelLoop, UnlinkedAchievementSeamsLogTheirFirstCall) {
    // A won level through the default seams: the win's achievement seams each say once that they
    // are not linked.
    engine::Log::Capture log;
    StartLoop(MakeLevel(1, 10, 1, 5, 0));
    Run(4);
    game->IncreaseGold(12, false);
    Run(6);
    ASSERT_TRUE(game->isEndGame);
    // Counts the captured lines that name the seam, so a seam that logged on each call would give
    // more than one.
    auto calls = [&](const std::string& seam) {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text.find("Level: " + seam + " called") != std::string::npos;
        return n;
    };
    for (const char* seam : {"checkAchivementWinAllChapter", "onWinUseItems"}) {
        EXPECT_EQ(calls(seam), 1) << seam;
    }

    // The others say so at their first call too.
    auto& seams = LevelSeams::Get();
    // Each seam is called twice, and the count of one below shows that the second call stays
    // silent.
    for (int round = 0; round < 2; ++round) {
        seams.onCollectLike();
        seams.onDoCombo(3);
        seams.onServeFood(1001);
    }
    for (const char* seam : {"onCollectLike", "onDoCombo", "onServeFood"})
        EXPECT_EQ(calls(seam), 1) << seam;
    // A new run logs again.
    LevelSeams::Reset();
    // Get() is called again after the reset instead of reusing the reference above. The log still
    // holds the line from before, so one new line brings the count to 2.
    LevelSeams::Get().onDoCombo(2);
    EXPECT_EQ(calls("onDoCombo"), 2);
}
