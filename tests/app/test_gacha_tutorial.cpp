// The gacha's introduction in the hub: the popup chain starts its tutorial once the configured
// level is passed, and the tap-only player walks the eight steps: open the gacha, read the ticket
// count, two explanations, 300 free tickets, a roll, the claim and the closing word.
#include "app/GachaWiring.h"
#include "core/PlayerClassifyController.h"
#include "core/RewardPanelController.h"
#include "engine/StepMachine.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaMachine.h"
#include "rewards/gacha/GachaPanel.h"
#include "tests/hub/HubFixture.h"

namespace {

using namespace jambry;

class GachaTutorial : public hubtest::HubTest {
protected:
    void SetUp() override {
        GachaWiring::Link();
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
        auto* pc = PlayerClassifyController::Instance.get();
        ASSERT_TRUE(pc);
        pc->gachaPanelConfig = {true, 1, 3};
        Finish(1, 2);
    }
    static engine::GameObject* Tutorial() { return Find("Canvas/Overlay/GachaTutorial"); }
    static int Step() {
        auto* t = Tutorial();
        auto* m = t ? t->GetComponent<engine::StepMachine>() : nullptr;
        return m ? m->current() + 1 : 0;
    }
};

TEST_F(GachaTutorial, TheEightStepsOpenGiveRollAndClaim) {
    // Before its level is passed the gacha is not introduced and its button stays hidden.
    OpenHub(1.0);
    EXPECT_FALSE(Tutorial());
    auto* gacha = engine::FindObjectOfType<GachaController>();
    ASSERT_TRUE(gacha);
    EXPECT_FALSE(gacha->gachaBtn->activeSelf());

    // Winning level 1-3 passes it: the chain shows the button and starts the tutorial once.
    Won(1, 3, 20);
    OpenHub(6.0);  // the rewards, their flights and the level-up popup come first
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HasShowGacha"), 1);
    gacha = engine::FindObjectOfType<GachaController>();
    EXPECT_TRUE(gacha->gachaBtn->activeInHierarchy());
    EXPECT_EQ(Step(), 1);

    // 1: the tap on the hand over the gacha button opens the popup and moves on.
    ASSERT_TRUE(Tap("Canvas/Overlay/GachaTutorial/Step1/TapTarget"));
    Frames(2);
    Tap("Canvas/Overlay/GachaTutorial/Step1/TapTarget");  // a second tap during the delay does nothing
    Seconds(0.4);
    auto* panel = engine::FindObjectOfType<GachaPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(engine::FindObjectsOfType<GachaPanel>().size(), 1u);
    EXPECT_EQ(Step(), 2);

    // 2 to 4: a tap anywhere goes on.
    for (int step = 2; step <= 4; ++step) {
        Seconds(0.7);
        ASSERT_TRUE(Tap("Canvas/Overlay/GachaTutorial/Step" + std::to_string(step) + "/TapTarget")) << step;
        Seconds(0.4);
        EXPECT_EQ(Step(), step + 1);
    }

    // 5: 300 tickets of the first kind arrive in six parts of 50, and the machine's count follows.
    GachaMachine* first = panel->Machine(0);
    std::vector<int> seen;
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        if (seen.empty() || seen.back() != dc->Ticket1()) {
            seen.push_back(dc->Ticket1());
            EXPECT_EQ(first->txtRollCost->text, "<color=#3CB371>" + std::to_string(dc->Ticket1()) + "</color>/30");
        }
    }
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 300);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ((seen[i] - seen[i - 1]) % 50, 0);
    Seconds(0.5);
    EXPECT_EQ(Step(), 6);

    // 6: the tap on the roll button rolls and moves on.
    Seconds(0.6);
    ASSERT_TRUE(Tap("Canvas/Overlay/GachaTutorial/Step6/TapTarget"));
    Frames(2);
    EXPECT_TRUE(first->isRolling);
    EXPECT_EQ(first->txtRollCost->text, "<color=#3CB371>270</color>/30") << "shown spent; spent at the claim";
    Seconds(0.4);
    EXPECT_EQ(Step(), 7);

    // 7: after the roll the tap on the claim button claims and moves on.
    Seconds(3.3);
    auto* reward = engine::FindObjectOfType<RewardPanelController>(true);
    ASSERT_TRUE(reward && reward->canClaimReward);
    const int rubies = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/Overlay/GachaTutorial/Step7/TapTarget"));
    Seconds(0.4);
    EXPECT_FALSE(reward->canClaimReward);
    EXPECT_GT(dc->Ruby(), rubies);
    EXPECT_EQ(dc->Ticket1(), 270);
    EXPECT_EQ(Step(), 8);

    // 8: the closing word; the tutorial goes and the game runs at full speed.
    Seconds(0.3);
    ASSERT_TRUE(Tap("Canvas/Overlay/GachaTutorial/Step8/TapTarget"));
    Seconds(0.5);
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    // The chain does not bring the tutorial back.
    Won(1, 4, 20);
    OpenHub(2.0);
    EXPECT_FALSE(Tutorial());
    EXPECT_TRUE(engine::FindObjectOfType<GachaController>()->gachaBtn->activeInHierarchy());
}

}  // namespace

namespace {

// Each step taken the way a person sees it: a pointing step by a tap at the centre of the control
// it points at (the gacha button, the roll button, the claim button), the ticket count step by a
// tap on the count it rings, the explanations by a tap anywhere.
TEST_F(GachaTutorial, EveryStepGoesOnAtATapOnWhatItPointsAt) {
    Won(1, 3, 20);
    OpenHub(6.0);
    ASSERT_EQ(Step(), 1);
    auto tapCentre = [this](const char* what, engine::GameObject* target, int next, double before, double after) {
        SCOPED_TRACE(what);
        Seconds(before);
        ASSERT_TRUE(target);
        engine::Vec2 c;
        ASSERT_TRUE(engine::Input::ScreenCentre(target, c));
        const auto hit = engine::Input::Raycast(c);
        engine::Input::TapAt(c);
        Seconds(after);
        EXPECT_EQ(Step(), next) << "the tap at the centre of " << target->Path() << " reached "
                                << (hit.element ? hit.element->Path() : "nothing");
    };
    auto tapAnywhere = [this](int next) {
        Seconds(0.7);
        engine::Input::TapAt({170, 1650});
        Seconds(0.4);
        EXPECT_EQ(Step(), next);
    };
    tapCentre("the gacha button", engine::FindObjectOfType<GachaController>()->gachaBtn.get(), 2, 1.0, 0.6);
    auto* panel = engine::FindObjectOfType<GachaPanel>();
    ASSERT_TRUE(panel);
    GachaMachine* first = panel->Machine(0);
    tapCentre("the ticket count", first->txtRollCost->gameObject(), 3, 0.7, 0.4);
    tapAnywhere(4);
    tapAnywhere(5);
    for (int f = 0; f < 60 * 5 && Step() == 5; ++f) Frames(1);  // the tickets' gift goes on by itself
    ASSERT_EQ(Step(), 6);
    tapCentre("the roll button", first->btnRoll.get(), 7, 0.6, 0.4);
    Seconds(3.3);
    auto* reward = engine::FindObjectOfType<RewardPanelController>(true);
    ASSERT_TRUE(reward);
    tapCentre("the claim button", reward->claimBtn.get(), 8, 0, 0.4);
    Seconds(0.3);
    engine::Input::TapAt({170, 1650});
    Seconds(0.5);
    EXPECT_FALSE(Tutorial());
}

}  // namespace
