// The piggy bank: its cycle and button state at hub start, the 60 % rule, and the purchase, which
// pays out and saves the moment the store reports it paid, whatever happens to the popup after.
#include "core/LevelDataController.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/piggy/PiggyBankBtnController.h"
#include "shop/piggy/PiggyBankPanelController.h"
#include "tests/support/Taps.h"
#include "tests/shop/OfferFixture.h"

#include <string>
#include <vector>

using jambry::PiggyBankBtnController;
using jambry::PiggyBankPanelController;
using jambry::UIType;

namespace {

// Plays the piggy bank through its real controls: the hub button opens the popup, the popup's buy
// button goes to the store, and the rubies, the pig and the save are checked afterwards. The tests
// set the pig's level, rubies, duration and time stamp in the player data first, and SetupData
// then turns these into what the button shows. A purchase is checked right after the tap, and
// again once the animation has had time to end. The last two tests cover the full pig's animation
// with the hub's popup chain, and the intro overlays that stop the game clock.
class PiggyBank : public shoptest::OfferTest {
protected:
    PiggyBank() {
        jambry::OfferLinks::displayMenuPanel = [this] { ++chainRuns; };
        // The hub's button, on a screen canvas of its own.
        auto* hub = engine::GameObject::Create("PiggyHub");
        hub->AddComponent<engine::Canvas>();
        engine::RectTransform::Stretch(hub);
        btn = PiggyBankBtnController::Build(hub, {0, 0});
        // The button stays hidden until level 1-7 is passed, so without this state there would be
        // nothing for OpenPopup to tap.
        dc->SetLevelState(1, 7, 1);
        // With this flag set, SetupData treats the visit as a launch, and a run-out cycle would
        // empty the pig and start again.
        dc->isFirstOpenPB = false;
        dc->SetPbTimeDuration(86400);
        dc->SetPbTimeStamp(PiggyBankBtnController::NowLocal());
    }

    PiggyBankPanelController* OpenPopup() {
        // The button is refreshed from the player data first, so rubies or levels a test has just
        // set count before the tap. The result is null when no popup came up.
        btn->SetupData();
        EXPECT_TRUE(testsupport::TapOn(btn->piggyBankBtn.get()));
        Frames(2);
        return engine::FindObjectOfType<PiggyBankPanelController>();
    }

    // A tap on the buy control: its store button buys this level's product.
    void Buy(PiggyBankPanelController* p) {
        ASSERT_TRUE(testsupport::TapOn(p->buyBtn->gameObject()));
        Frames(1);
    }
    // Its close button, and again where it was a frame later.
    void CloseTwice(PiggyBankPanelController* p) {
        ASSERT_TRUE(testsupport::TapTwice(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
        Frames(1);
    }

    int chainRuns = 0;
    PiggyBankBtnController* btn = nullptr;
};

TEST_F(PiggyBank, CycleAndButtonAtHubStart) {
    struct Case {
        const char* what;
        bool firstOpen;
        int duration, rubies, level17, hoursAway;
        bool button, dot, timer;
        int rubiesAfter, durationAfter;
    };
    // Duration is the time left when the stamp was written. One hour away from 7200 leaves 3600,
    // and three hours leave 7200 - 10800 = -3600, which hides the button though the rubies stay.
    const Case cases[] = {
        {"a run-out cycle empties the pig at launch", true, 0, 50, 1, 0, false, false, false, 0, 86400},
        {"a live cycle is kept at launch", true, 3600, 50, 1, 0, true, false, false, 50, 3600},
        {"filling, below 60 %", false, 86400, 59, 1, 0, true, false, false, 59, 86400},
        {"filling, buyable", false, 86400, 60, 1, 0, true, true, false, 60, 86400},
        {"full, in its 2 hours", false, 7200, 100, 1, 1, true, true, true, 100, 3600},
        {"full, left alone past 2 hours", false, 7200, 100, 1, 3, false, true, true, 100, -3600},
        {"level 1-7 not passed", false, 86400, 40, 0, 0, false, false, false, 40, 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dc->isFirstOpenPB = c.firstOpen;
        dc->SetLevelState(1, 7, c.level17);
        // A level 1 pig holds 100 rubies, so the ruby counts in the table read directly as
        // percentages.
        dc->SetPbLevel(1);
        dc->SetPbRuby(c.rubies);
        dc->SetPbTimeDuration(c.duration);
        // The stamp is moved back instead of the clock forward, so the cases do not add up their
        // hours.
        dc->SetPbTimeStamp(PiggyBankBtnController::NowLocal() - c.hoursAway * 3600.0);
        btn->SetupData();
        EXPECT_EQ(btn->piggyBankBtn->activeSelf(), c.button);
        EXPECT_EQ(btn->notify->activeSelf(), c.dot);
        EXPECT_EQ(btn->timeText->gameObject()->activeSelf(), c.timer);
        EXPECT_EQ(dc->PbRuby(), c.rubiesAfter);
        EXPECT_EQ(dc->PbTimeDuration(), c.durationAfter);
        // The live cycle at launch is left out here: it has the flag set too, but starts no new
        // cycle.
        if (c.firstOpen && c.duration <= 0) {
            EXPECT_FALSE(dc->isFirstOpenPB) << "the new cycle is started once";
        }
    }
}

TEST_F(PiggyBank, BuyableFromSixtyPercent) {
    // The two values sit on either side of the limit: 60 % of 100 is 60, and 60 itself already
    // counts as buyable.
    for (auto [rubies, buyable] : {std::pair{59, false}, std::pair{60, true}}) {
        dc->SetPbRuby(rubies);
        auto* p = OpenPopup();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->buyBtn->interactable, buyable);
        EXPECT_EQ(p->minRuby->text, "60");
        EXPECT_EQ(p->maxRuby->text, "100");
        ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
        // The closed popup needs time to go, or the next round's search could find the old one.
        Seconds(6);
    }
}

TEST_F(PiggyBank, APaidPigIsGrantedAndSavedAtOnce) {
    struct Case {
        int level, rubies;
        bool closeDuringAnimation;
        int levelAfter;
    };
    // Levels 1 and 3 move up by one, while level 8 stays at 8. The third case closes the popup
    // while the pig is still breaking.
    for (const Case& c : {Case{1, 100, false, 2}, Case{8, 15000, false, 8}, Case{3, 300, true, 4}}) {
        SCOPED_TRACE(c.level);
        dc->SetPbLevel(c.level);
        dc->SetPbRuby(c.rubies);
        const int ruby = dc->Ruby();
        // A panel is put under the popup so the end of the round can show that closing removed the
        // popup's own entry and nothing beneath it.
        ui->PushUitoStack(UIType::SelectLevelPanel);
        auto* p = OpenPopup();
        ASSERT_TRUE(p);
        Buy(p);
        // Right after the tap, before the breaking animation has run:
        EXPECT_EQ(dc->Ruby(), ruby + c.rubies);
        EXPECT_EQ(dc->PbRuby(), 0);
        EXPECT_EQ(dc->PbLevel(), c.levelAfter);
        // The save is read before any further frames run, so a game killed during the animation
        // would keep the rubies and the emptied pig together.
        const auto saved = Saved();
        EXPECT_EQ(saved.ruby, ruby + c.rubies);
        EXPECT_EQ(saved.pbRuby, 0);
        EXPECT_EQ(saved.pbLevel, c.levelAfter);
        EXPECT_EQ(dc->PbTimeDuration(), 86400) << "the next cycle starts at once";
        EXPECT_TRUE(store->Owed().empty()) << "the store was told the pig was delivered";
        if (c.closeDuringAnimation) {
            Seconds(1);
            // The second tap lands on a popup that is already closing. If it closed again, the
            // panel below would be taken off the stack too.
            CloseTwice(p);
        }
        Seconds(6);
        EXPECT_FALSE(engine::FindObjectOfType<PiggyBankPanelController>());
        EXPECT_EQ(dc->Ruby(), ruby + c.rubies) << "the animation grants nothing more";
        ASSERT_EQ(ui->StackLenght(), 1);
        EXPECT_EQ(ui->GetCurrentUi(), UIType::SelectLevelPanel);
        // The panel pushed for this round is removed, so the count of 1 holds in the next round as
        // well.
        ui->ClearStack();
    }
}

TEST_F(PiggyBank, FailedLateAndOrphanedPurchases) {
    dc->SetPbRuby(80);
    const int ruby = dc->Ruby();
    store->SetAnswer(platform::StoreAnswer::Fail);
    auto* p = OpenPopup();
    Buy(p);
    EXPECT_EQ(dc->Ruby(), ruby);
    EXPECT_EQ(dc->PbRuby(), 80) << "a failed purchase breaks nothing";
    DismissStoreNotice();

    // Approved late, after the popup was closed: the run-wide delivery breaks the pig, once.
    store->SetAnswer(platform::StoreAnswer::Pending);
    // The failed attempt left 80 rubies in the pig, still above the limit of 60, so the same popup
    // can buy again.
    Buy(p);
    Seconds(0.5);  // the store's notice of the wait
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
    Seconds(1);
    EXPECT_EQ(dc->Ruby(), ruby);
    // The popup has been closed by now, so the approval has to be handled without it.
    store->Advance(60);
    EXPECT_EQ(dc->Ruby(), ruby + 80);
    EXPECT_EQ(Saved().pbRuby, 0);
    EXPECT_EQ(Saved().pbLevel, 2);
    EXPECT_TRUE(store->Owed().empty());
    // The store reports nothing more to deliver; a second grant would show here as another 80
    // rubies.
    store->Restore();
    EXPECT_EQ(dc->Ruby(), ruby + 80);
}

TEST_F(PiggyBank, FullPigAnimationOncePerFillAndChainOnClose) {
    dc->SetPbRuby(100);
    // Zero marks the animation as not yet shown for this fill. Asking CanShowFullPiggyPanel uses
    // that up, so the call is not a plain query: the first answer is true and the next is false.
    engine::PlayerPrefs::SetInt("open_full_piggy", 0);
    EXPECT_TRUE(btn->CanShowFullPiggyPanel());
    EXPECT_FALSE(btn->CanShowFullPiggyPanel()) << "once per fill, also across hub starts";
    btn->ShowFullPiggyPanel();  // not a tap: the hub's popup chain shows the full pig from code
    Seconds(9);
    auto* p = engine::FindObjectOfType<PiggyBankPanelController>();
    ASSERT_TRUE(p) << "the animation ends by opening the popup";

    // A passed level has to be set, as closing the popup continues the chain after a won level.
    levels->lastestPassedLevel = levels->GetLevelData(1, 7);
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
    Seconds(1);
    EXPECT_EQ(chainRuns, 1) << "closing after a won level continues the hub's popup chain";
    btn->OnForceClickPiggyBankBtn();  // not a tap: the forced open has no button; code opens it
    Frames(2);
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(engine::FindObjectOfType<PiggyBankPanelController>()->gameObject(), "CloseBtn")));
    Seconds(1);
    EXPECT_EQ(chainRuns, 1) << "a forced popup does not";
}

TEST_F(PiggyBank, TheIntroHoldsTheClockOnlyWhileAnOverlayShows) {
    // The hub is left (its scene and everything on it go) with the intro at each of its steps: the
    // game clock runs again once the overlay that stopped it has gone, however it went.
    for (int leaveAt = 0; leaveAt <= 3; ++leaveAt) {
        SCOPED_TRACE("the hub left at intro step " + std::to_string(leaveAt + 1));
        auto* hub = engine::GameObject::Create("Hub", canvas);
        engine::RectTransform::Stretch(hub);
        // The overlays are built under the canvas this link returns, which is why the tap path
        // runs through Hub. It is set anew in each round because the hub of the round before has
        // been destroyed.
        jambry::OfferLinks::cameraCanvas = [hub] { return hub; };
        auto* piggy = PiggyBankBtnController::Build(hub, {0, 0});
        piggy->ShowIntroTutorial();
        // Answers as many overlays as the round asks for: with leaveAt 2, the first and second are
        // tapped away and the third is left showing.
        for (int step = 0; step < leaveAt; ++step) {
            const std::string page = "PiggyIntro" + std::to_string(step + 1);
            ASSERT_TRUE(engine::Input::Tap("Canvas/Hub/" + page + "/Box/NextBtn")) << page;
            Frames(2);
            EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the clock runs between the overlays";
            // The next overlay does not follow at once; this second lets it appear before it is
            // tapped or checked.
            Seconds(1);
        }
        // There are three overlays, so leaveAt 3 is the round in which none is left to stop the
        // clock.
        if (leaveAt < 3) {
            EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "an overlay shows: the clock stands";
            EXPECT_TRUE(hub->Find("PiggyIntro" + std::to_string(leaveAt + 1)));
        } else {
            EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "every overlay answered";
        }
        // In the first three rounds the hub goes with an overlay still open. Its button is never
        // tapped, so the clock has to be released by the overlay's removal.
        engine::Destroy(hub);
        Frames(2);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the next scene opens with its clock running";
    }
}

}  // namespace
