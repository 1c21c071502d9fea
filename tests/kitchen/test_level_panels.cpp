// The level's popups and boosters over a running level loop: the continue offers' routing, the
// first-press guards, the owned freeze, the back key, the pause panel, the end panels' interstitial
// road and the event panels, the pudding and the ice cream, the second chance and the app pause.
#include "engine/ui/RectTransform.h"
#include "engine/Localization.h"
#include "tests/kitchen/KitchenFixture.h"
#include "tests/support/Taps.h"

#include "core/EventDataController.h"
#include "core/ItemType.h"
#include "core/PopupLinks.h"
#include "core/TimeFreeze.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "kitchen/boosters/IceCreamItem.h"
#include "kitchen/boosters/PuddingItemController.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/EventLevelStrip.h"
#include "kitchen/panels/EventLosePanel.h"
#include "kitchen/panels/EventWinPanelController.h"
#include "kitchen/panels/FreeItemPanel.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/panels/LevelReports.h"
#include "kitchen/panels/LosePanelController.h"
#include "kitchen/panels/PausePanelController.h"
#include "kitchen/panels/UseItemPanel.h"
#include "kitchen/panels/WinPanelController.h"
#include "kitchen/tutorials/ConditionViolatePanelController.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

#include <cmath>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

constexpr int kAddCustomers = ItemId(ItemType::Add_Customers);
constexpr int kAddSeconds = ItemId(ItemType::Add_Seconds);
constexpr int kSecondChance = ItemId(ItemType::Second_Chance);

class LevelPanels : public kitchentest::KitchenTest {
protected:
    ~LevelPanels() override {
        PopupLinks::Clear();
        TimeFreeze::Reset();
    }
    // A level with its panels; customers come when withCustomers is set.
    void Start(const LevelData& l, bool withCustomers = false) {
        levels->currentLevel = l;
        if (withCustomers) {
            BuildLevel();
        } else {
            level = engine::GameObject::Create("Level");
            game = level->AddComponent<GameController>();
        }
        worldCanvas = engine::GameObject::Create("CanvasWorld");
        LevelPanelsBuilder::Build(*game, worldCanvas, false, false);
        Frames(1);
    }
    void Own(int item, int stock) {
        dc->ClaimFree(item);
        dc->AddItem(item, stock);
    }
    // Advances until an offer popup shows (at most `seconds`).
    template <class T>
    T* WaitFor(double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (auto* p = engine::FindObjectOfType<T>(); p && Open(p)) return p;
            Frames(1);
        }
        return nullptr;
    }
    // Every booster unlocked: the levels before their unlock levels are won.
    void UnlockBoosters() {
        for (int id = 1; id <= 15; ++id) dc->SetLevelState(1, id, 1);
        for (int id = 1; id <= 30; ++id) dc->SetLevelState(2, id, 1);
    }
    void VideoAlwaysEarns() {
        PopupLinks::isRewardVideoAdsReady = [] { return true; };
        PopupLinks::showVideoReward = [](std::function<void()> earned, std::function<void()> closed,
                                         const std::string&, engine::GameObject*, bool) {
            earned();
            closed();
        };
    }
    // Taps the button at path under the popup through the hit test, as a person does.
    static bool TapIn(engine::Component* popup, const std::string& path) {
        return engine::Input::Tap(popup->gameObject()->Path() + "/" + path);
    }
    static bool Open(UIView* v) { return !v->hiding(); }
    static bool Open(FreeItemPanel* p) { return !p->isTouch; }
    bool Shown(UIView* v) const { return v && v->gameObject()->activeSelf(); }
    // Taps the shown control of that name under root, then lets a frame pass.
    ::testing::AssertionResult TapNamed(engine::GameObject* root, std::string_view name) {
        auto* found = testsupport::ShownNamed(root, name);
        if (!found) return ::testing::AssertionFailure() << name << " is not shown";
        auto tapped = testsupport::TapOn(found);
        Frames(1);
        return tapped;
    }
    // The same control tapped twice, the second time a frame later where it was.
    ::testing::AssertionResult TapTwice(engine::GameObject* root, std::string_view name) {
        auto* found = testsupport::ShownNamed(root, name);
        if (!found) return ::testing::AssertionFailure() << name << " is not shown";
        auto first = testsupport::TapTwice(found);
        Frames(1);
        return first;
    }
    void PressBack() {
        engine::Input::PressBack();
        Frames(1);
    }
    engine::GameObject* worldCanvas = nullptr;
};

template <class T>
bool operator!(const engine::Ref<T>& r) {
    return !r.get();
}

}  // namespace

// The offer opened for each reason, and what each answer does, from a first offer in a new save to a
// bought item: effect, stock, rubies, the level going on or ending.
enum Answer { Claim, ClaimAndUse, Use, Buy, Video, Close };
struct OfferRow {
    const char* what;
    int limitType, item;
    bool claimed;
    int stock, rubies;
    Answer answer;
    int stockAfter, rubiesAfter, bonusTime, bonusCustomer;
    bool goesOn;
};

class OfferRouting : public LevelPanels, public ::testing::WithParamInterface<OfferRow> {};

TEST_P(OfferRouting, OpensTheRightPopupAndAppliesTheAnswer) {
    const OfferRow& r = GetParam();
    if (r.claimed) Own(r.item, r.stock);
    dc->SetRuby(r.rubies);
    VideoAlwaysEarns();
    // A customer limit of 0 (no customer comes) or a time limit of 2 s stops play at once.
    Start(MakeLevel(1, 10, r.limitType, r.limitType == 2 ? 0 : 2, 0));
    const int explanation = r.item == kAddSeconds ? 2026 : 2025;
    // The explanation covers the claim button and its one button claims and uses: a player who
    // claims alone has seen it in an earlier level.
    if (!r.claimed && r.answer == Claim) dc->GetTutorialData().push_back(explanation);
    if (!r.claimed) {
        auto* free = WaitFor<FreeItemPanel>(10);
        ASSERT_TRUE(free);
        EXPECT_EQ(free->itemId, r.item);
        // The first time, with its explanation.
        ASSERT_EQ(free->tutPanel->activeSelf(), r.answer == ClaimAndUse);
        if (r.answer == ClaimAndUse) {
            ASSERT_TRUE(TapIn(free, "TutPanel/Bubble/OkBtn"));
        } else {
            ASSERT_TRUE(TapIn(free, "Frame/ClaimBtn"));
            auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(1);
            ASSERT_TRUE(offer);
            Frames(1);
            EXPECT_EQ(offer->itemQuantityText->text, "3");
            ASSERT_TRUE(TapIn(offer, "Frame/ItemChoice/UseBtn"));
        }
        // The explanation shows once per save.
        const auto& done = dc->GetTutorialData();
        EXPECT_EQ(std::count(done.begin(), done.end(), explanation), 1);
    } else {
        auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(10);
        ASSERT_TRUE(offer);
        Frames(1);
        EXPECT_EQ(offer->itemId, r.item);
        EXPECT_EQ(offer->useItemBtn->activeSelf(), r.stock > 0);
        EXPECT_EQ(offer->buyItemBtn->activeSelf(), r.stock <= 0);
        const char* button = r.answer == Use     ? "Frame/ItemChoice/UseBtn"
                             : r.answer == Buy   ? "Frame/ItemChoice/BuyBtn"
                             : r.answer == Video ? "Frame/VideoChoice/VideoBtn"
                                                 : "Frame/CloseBtn";
        ASSERT_TRUE(TapIn(offer, button));
    }
    Seconds(0.5);
    EXPECT_EQ(dc->GetItemQuantity(r.item), r.stockAfter);
    EXPECT_EQ(dc->Ruby(), r.rubiesAfter);
    EXPECT_EQ(game->bonusTime, r.bonusTime);
    EXPECT_EQ(game->bonusCustomer, r.bonusCustomer);
    if (r.goesOn) {
        EXPECT_TRUE(game->isPlaying);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    } else if (r.answer == Close) {
        Seconds(1);
        EXPECT_TRUE(game->isEndGame);
        EXPECT_TRUE(Shown(game->losePanel.get()));
    } else {
        EXPECT_FALSE(game->isPlaying);  // the offer stays open over the frozen level
        EXPECT_TRUE(engine::FindObjectOfType<BuyOrWatchAdsItemPanel>());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferRouting,
    ::testing::Values(OfferRow{"OwnedSeconds", 1, kAddSeconds, true, 2, 0, Use, 1, 0, 20, 0, true},
                      OfferRow{"BoughtSeconds", 1, kAddSeconds, true, 0, 45, Buy, 0, 5, 20, 0, true},
                      OfferRow{"RubiesShort", 1, kAddSeconds, true, 0, 39, Buy, 0, 39, 0, 0, false},
                      OfferRow{"VideoSeconds", 1, kAddSeconds, true, 0, 0, Video, 0, 0, 10, 0, true},
                      OfferRow{"OwnedCustomers", 2, kAddCustomers, true, 1, 0, Use, 0, 0, 0, 3, true},
                      OfferRow{"VideoCustomer", 2, kAddCustomers, true, 0, 0, Video, 0, 0, 0, 1, true},
                      OfferRow{"FirstClaimThenUse", 1, kAddSeconds, false, 0, 0, Claim, 2, 0, 20, 0, true},
                      OfferRow{"FirstExplanationUses", 2, kAddCustomers, false, 0, 0, ClaimAndUse, 2, 0, 0, 3, true},
                      OfferRow{"Declined", 1, kAddSeconds, true, 3, 0, Close, 3, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LevelPanels, EverySpendingButtonActsOncePerPress) {
    Own(kAddSeconds, 3);
    dc->SetRuby(100);
    Start(MakeLevel(1, 10, 1, 2, 0));
    auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(10);
    ASSERT_TRUE(offer);
    Frames(1);
    // Two presses a frame apart, then the close while it closes: one use. A closing popup may
    // refuse the later taps altogether, so they are not asserted.
    engine::Ref<BuyOrWatchAdsItemPanel> offerRef(offer);
    ASSERT_TRUE(TapIn(offer, "Frame/ItemChoice/UseBtn"));
    Frames(1);
    if (offerRef) TapIn(offer, "Frame/ItemChoice/UseBtn");
    Frames(1);
    if (offerRef) TapIn(offer, "Frame/CloseBtn");
    Seconds(0.5);
    EXPECT_EQ(dc->GetItemQuantity(kAddSeconds), 2);
    EXPECT_EQ(dc->Ruby(), 100);
    EXPECT_EQ(game->itemUsed, 1);
    EXPECT_EQ(game->bonusTime, 20);

    // The booster buy popup sells once per press (its free first portion taken), and a free claim
    // pays once.
    auto* popups = engine::GameObject::FindByName("LevelPopups");
    ASSERT_TRUE(popups);
    dc->ClaimFree(ItemId(ItemType::Double_Coin));
    auto* buy = GamePlayBuyItemPanelController::Spawn(LevelPanelsBuilder::BuyItemTemplate(),
                                                      ItemId(ItemType::Double_Coin), popups);
    ASSERT_TRUE(buy);
    Frames(1);
    const int cost = dc->GetItemCost(ItemId(ItemType::Double_Coin));
    ASSERT_GT(cost, 0);
    engine::Ref<GamePlayBuyItemPanelController> buyRef(buy);
    ASSERT_TRUE(TapIn(buy, "Frame/BuyBtn"));
    Frames(1);
    if (buyRef) TapIn(buy, "Frame/BuyBtn");
    Seconds(0.5);
    EXPECT_EQ(dc->Ruby(), 100 - cost);
    EXPECT_EQ(dc->GetItemQuantity(ItemId(ItemType::Double_Coin)), 3);

    dc->GetTutorialData().push_back(2025);  // its explanation seen before, so the claim button shows
    auto* free = engine::Instantiate(LevelPanelsBuilder::FreeItemTemplate(), popups)->GetComponent<FreeItemPanel>();
    free->Init(kAddCustomers);
    Frames(1);
    engine::Ref<FreeItemPanel> freeRef(free);
    ASSERT_TRUE(TapIn(free, "Frame/ClaimBtn"));
    Frames(1);
    if (freeRef) TapIn(free, "Frame/ClaimBtn");
    Seconds(0.5);
    EXPECT_EQ(dc->GetItemQuantity(kAddCustomers), 3);
}

TEST_F(LevelPanels, FreezeHoldsUntilTheLastHolderLetsGo) {
    for (bool pauseFirst : {true, false}) {
        SCOPED_TRACE(pauseFirst ? "pause panel closes first" : "other hold goes first");
        engine::Time::SetTimeScale(1);
        auto a = TimeFreeze::Hold("pause panel");
        auto b = TimeFreeze::Hold("tutorial overlay");
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        TimeFreeze::Release(pauseFirst ? a : b);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        TimeFreeze::Release(pauseFirst ? a : b);  // a second release changes nothing
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        TimeFreeze::Release(pauseFirst ? b : a);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
    // In a level: the pause panel opened over a pudding purchase; continuing leaves play frozen
    // until the purchase popup closes too.
    UnlockBoosters();
    dc->ClaimFree(ItemId(ItemType::Pudding));
    Start(MakeLevel(1, 50, 1, 60, 0));
    Seconds(4);
    auto* pudding = engine::FindObjectOfType<PuddingItemController>();
    ASSERT_TRUE(pudding);
    ASSERT_TRUE(testsupport::TapOn(pudding->gameObject()));  // no stock: the buy popup opens and play freezes
    Frames(2);
    ASSERT_TRUE(engine::FindObjectOfType<GamePlayBuyItemPanelController>());
    game->pausePanel->Init();  // as the app sent to the background pauses
    Frames(1);
    ASSERT_TRUE(TapNamed(game->pausePanel->pausePanel.get(), "ContinueBtn"));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(TapIn(engine::FindObjectOfType<GamePlayBuyItemPanelController>(), "Frame/CloseBtn"));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelPanels, BackKeyFollowsTheLevelState) {
    Own(kAddSeconds, 2);
    Start(MakeLevel(1, 10, 1, 3, 0));
    auto* ui = UIController::Instance();
    Seconds(3.5);
    PressBack();  // play: the pause panel opens and freezes
    ASSERT_TRUE(game->pausePanel->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(ui->StackLenght(), 1);
    PressBack();  // and closes again
    EXPECT_FALSE(game->pausePanel->IsOpen());
    EXPECT_EQ(ui->StackLenght(), 0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(5);
    ASSERT_TRUE(offer);
    EXPECT_EQ(ui->StackLenght(), 1);
    PressBack();  // an open offer is declined, never paused over
    PressBack();
    EXPECT_FALSE(game->pausePanel->IsOpen());
    Seconds(1);
    EXPECT_TRUE(game->isEndGame);
    EXPECT_TRUE(Shown(game->losePanel.get()));
    EXPECT_EQ(dc->GetItemQuantity(kAddSeconds), 2);
    const int stack = ui->StackLenght();
    PressBack();  // the lose panel takes the hub road, once
    PressBack();
    EXPECT_FALSE(game->pausePanel->IsOpen());
    EXPECT_TRUE(game->losePanel->isOnclickUpgrade);
    EXPECT_LE(ui->StackLenght(), stack);
}

TEST_F(LevelPanels, PausePanelSpendsChosenBoostersOnContinueAndQuitsOnce) {
    const int anti = ItemId(ItemType::Anti_OverCook), coin = ItemId(ItemType::Double_Coin);
    dc->AddItem(anti, 2);
    dc->AddItem(coin, 1);
    dc->AddItem(ItemId(ItemType::Instant_Cook), 1);
    UnlockBoosters();
    Start(MakeLevel(1, 50, 1, 60, 0));
    Seconds(4);
    auto* pause = game->pausePanel.get();
    pause->Init();  // not a tap: opened from code, as the app sent to the background does
    auto buttons = pause->gameObject()->GetComponentsInChildren<GamePlayItemBtn>();
    ASSERT_EQ(buttons.size(), 4u);
    auto button = [&](int id) {
        for (auto* b : buttons)
            if (b->itemId == id) return b;
        return static_cast<GamePlayItemBtn*>(nullptr);
    };
    auto tap = [&](int id) {
        ASSERT_TRUE(testsupport::TapOn(button(id)->gameObject())) << id;
        Frames(1);
    };
    Frames(1);
    tap(anti);
    tap(coin);
    tap(ItemId(ItemType::Instant_Cook));
    tap(ItemId(ItemType::Instant_Cook));  // chosen and un-chosen: not spent
    ASSERT_TRUE(TapTwice(pause->pausePanel.get(), "ContinueBtn"));
    Seconds(0.5);
    EXPECT_EQ(dc->GetItemQuantity(anti), 1);
    EXPECT_EQ(dc->GetItemQuantity(coin), 0);
    EXPECT_EQ(dc->GetItemQuantity(ItemId(ItemType::Instant_Cook)), 1);
    EXPECT_TRUE(levels->CheckItemActive(anti));
    EXPECT_TRUE(levels->CheckItemActive(coin));
    EXPECT_FALSE(levels->CheckItemActive(ItemId(ItemType::Instant_Cook)));
    // Both icons show in the top bar, 0.75 apart at 0.8 scale on a portrait screen.
    std::vector<float> xs;
    for (auto& b : game->boosterItems)
        if (b.booster->activeSelf()) xs.push_back(b.booster->transform().position().x);
    EXPECT_EQ(xs, (std::vector<float>{4.45f, 5.2f}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Reopened: the boosters already active show as chosen and can't be picked again.
    pause->Init();  // not a tap: opened from code, as the app sent to the background does
    Frames(1);
    EXPECT_TRUE(button(anti)->activeFromMenu);
    tap(anti);
    EXPECT_TRUE(pause->activeItems.empty());
    // Quit: the boosters of this play are dropped, a second press is ignored.
    engine::Log::Capture log;
    ASSERT_TRUE(TapNamed(pause->pausePanel.get(), "ExitBtn"));
    Frames(1);
    ASSERT_TRUE(TapTwice(pause->quitPanel.get(), "QuitBtn"));
    EXPECT_TRUE(levels->items.empty());
    EXPECT_FALSE(pause->isQuit);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(TapNamed(pause->quitPanel.get(), "ContinueBtn"));
    EXPECT_TRUE(pause->isQuit);  // a continue re-arms quitting
}

TEST_F(LevelPanels, AWonLevelIsSavedBeforeAnInterstitialThatNeverCloses) {
    auto& seams = LevelSeams::Get();
    std::optional<GameData> onDisk;
    bool asked = false;
    seams.canShowIntersAds = [](int, int, int) { return true; };
    seams.showInterstitial = [&](std::function<void()>, const std::string& place) {
        asked = place == "win_panel";
        auto bytes = engine::Files::ReadAll(engine::Files::DataPath() / "data.dat");
        if (bytes) onDisk = DataController::DecodeSave(*bytes);
    };
    Start(MakeLevel(1, 10, 1, 3, 0));
    Seconds(3.5);
    game->IncreaseGold(10, false);
    Seconds(4);
    ASSERT_TRUE(Shown(game->winPanel.get()));
    dc->SetPbRuby(7);  // something the win changed since the last save
    Seconds(5);
    ASSERT_TRUE(TapTwice(game->winPanel->gameObject(), "ContinueBtn"));
    ASSERT_TRUE(asked);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->pbRuby, 7);
    engine::Log::Capture log;
    Seconds(LevelReports::InterstitialTimeout + 1);
    EXPECT_TRUE(log.Contains("time-out"));
    EXPECT_TRUE(game->winPanel->isCloseAds);
}

TEST(WinPanelPiggy, TheGainIsSplitIntoNineEqualIncrementsAndTheRest) {
    struct Row {
        int storage, level, gain, step, last;
    };
    for (const Row r : {Row{100, 1, 20, 2, 2}, Row{220, 2, 36, 3, 9}, Row{7, 1, 1, 0, 1}, Row{1000, 3, 142, 14, 16}}) {
        const auto s = WinPanelController::SplitPiggy(r.storage, r.level);
        EXPECT_EQ(s.gain, r.gain) << r.storage << "/" << r.level;
        EXPECT_EQ(s.step, r.step) << r.storage << "/" << r.level;
        EXPECT_EQ(s.last, r.last) << r.storage << "/" << r.level;
        EXPECT_EQ(9 * s.step + s.last, s.gain);
    }
}

class WinPanels : public LevelPanels {
protected:
    WinPanelController* Win(LevelData l) {
        Start(l);
        Seconds(3.5);
        game->IncreaseGold(10, false);
        Seconds(4);
        auto* win = game->winPanel.get();
        return Shown(win) ? win : nullptr;
    }
};

TEST_F(WinPanels, AWinFillsThePiggyBankByItsShareOnceLevelOneSixHasBeenPlayed) {
    dc->SetLevelState(1, 6, 1);
    dc->SetPbRuby(0);
    const auto split = WinPanelController::SplitPiggy(dc->CurrentPbStorage(), dc->PbLevel());
    ASSERT_GT(split.gain, 0);
    auto* win = Win(MakeLevel(1, 10, 1, 3, 0));
    ASSERT_TRUE(win);
    Seconds(5);
    EXPECT_EQ(dc->PbRuby(), split.gain);
    EXPECT_EQ(win->piggyGoldBonusTxt->text, "+" + std::to_string(split.gain));
}

TEST_F(WinPanels, TheDoublingVideoDoublesTheGoldOnceAndInThePendingWin) {
    VideoAlwaysEarns();
    LevelSeams::Get().canShowAds = [](const std::string&) { return true; };
    auto* win = Win(MakeLevel(1, 10, 1, 3, 0));
    ASSERT_TRUE(win);
    Seconds(2);
    ASSERT_TRUE(win->videoRewardBtn->activeSelf());
    const int gold = levels->collectedGold;
    ASSERT_GT(gold, 0);
    auto pending = LevelDataController::LoadPendingWin();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->gold, gold);
    const auto at = testsupport::CentreOf(win->videoRewardBtn.get());
    ASSERT_TRUE(testsupport::TapTwice(win->videoRewardBtn.get()));  // the second doubles nothing more
    Seconds(0.5);
    EXPECT_EQ(levels->collectedGold, 2 * gold);
    EXPECT_EQ(win->goldText->text, std::to_string(2 * gold));
    pending = LevelDataController::LoadPendingWin();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->gold, 2 * gold) << "a kill before the hub pays would lose the doubling";
    engine::Input::TapAt(at);  // where the button was: it is gone, nothing doubles again
    Seconds(0.5);
    EXPECT_EQ(levels->collectedGold, 2 * gold);
}

class WinCards : public WinPanels, public ::testing::WithParamInterface<bool> {};

TEST_P(WinCards, TheKeyCardShowsOnlyWhenTheWinEarnsTheKey) {
    const bool earns = GetParam();
    auto l = MakeLevel(1, 10, 1, 3, 0);
    l.key = earns ? 1 : 2;  // the level's state is 0 before this win
    auto* win = Win(l);
    ASSERT_TRUE(win);
    Seconds(4);
    EXPECT_EQ(win->skeletonAnimation->CurrentAnimationName(0), earns ? "idle_3card" : "idle_2card");
    const auto gold = win->goldText->transform().localPosition;
    EXPECT_FLOAT_EQ(gold.x, earns ? 47.5f : -22.6f);
    EXPECT_FLOAT_EQ(gold.y, earns ? 96.1f : 85.6f);
}

INSTANTIATE_TEST_SUITE_P(KeyAndNoKey, WinCards, ::testing::Bool());

TEST_F(LevelPanels, EachLossAtOneStateTogglesItsRecordAndAWonStatesRecordStays) {
    Start(MakeLevel(1, 10, 1, 3, 0));
    auto* lose = game->losePanel.get();
    ASSERT_TRUE(lose);
    dc->gameData.levelLosed = {"1-7-1"};  // a record of an earlier state, since won
    std::vector<std::vector<std::string>> seen;
    for (int loss = 0; loss < 3; ++loss) {
        lose->ManageLoseLevel();
        seen.push_back(dc->gameData.levelLosed);
    }
    const std::vector<std::vector<std::string>> expected{{"1-7-1", "1-7-0"}, {"1-7-1"}, {"1-7-1", "1-7-0"}};
    EXPECT_EQ(seen, expected);
}

struct UseBoostsRow {
    int goal;
    bool twoFiveWon, boosts;
};

class UseBoostsRule : public LevelPanels, public ::testing::WithParamInterface<UseBoostsRow> {};

TEST_P(UseBoostsRule, IsOfferedForDishAndHeartGoalsOnceLevelTwoFiveIsWon) {
    const auto r = GetParam();
    dc->SetLevelState(2, 5, r.twoFiveWon ? 1 : 0);
    Start(MakeLevel(r.goal, 10, 1, 3, 0));
    auto* lose = game->losePanel.get();
    ASSERT_TRUE(lose);
    lose->Init(r.goal, "3/10", false, 0);
    EXPECT_EQ(lose->btnUseBoosts->activeSelf(), r.boosts);
    EXPECT_EQ(lose->btnUpgrade->activeSelf(), !r.boosts);
}

INSTANTIATE_TEST_SUITE_P(Goals, UseBoostsRule,
                         ::testing::Values(UseBoostsRow{1, true, false}, UseBoostsRow{2, true, true}, UseBoostsRow{3, true, true},
                                           UseBoostsRow{2, false, false}, UseBoostsRow{3, false, false}));

TEST_F(LevelPanels, LosePanelGoesToTheHubWhateverTheInterstitialSwitch) {
    ConfigSource::SetRemote([](const std::string& key) { return key == "show_interstitial" ? "2" : ""; });
    platform::Services::device().SetReachable(true);
    Own(kAddSeconds, 1);
    LevelSeams::Get().canShowIntersAds = [](int, int, int) { return true; };
    bool shown = false;
    LevelSeams::Get().showInterstitial = [&](std::function<void()>, const std::string&) { shown = true; };
    Start(MakeLevel(1, 10, 1, 2, 0));
    auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(10);
    ASSERT_TRUE(offer);
    Frames(2);
    ASSERT_TRUE(TapIn(offer, "Frame/CloseBtn"));
    Seconds(1);
    ASSERT_TRUE(Shown(game->losePanel.get()));
    EXPECT_EQ(dc->gameData.levelLosed, std::vector<std::string>{"1-7-0"});
    engine::Log::Capture log;
    ASSERT_TRUE(testsupport::TapOn(game->losePanel->btnUpgrade.get()));
    Frames(1);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(game->losePanel->isCloseAds);  // the hub road was taken at once
    EXPECT_TRUE(log.Contains("hub is not loaded"));  // no scene controller in this test
}

TEST_F(LevelPanels, EventStripShowsTheBlockOfFiveAroundTheLevel) {
    struct Row {
        int level, first;
    };
    for (const Row& r : {Row{7, 6}, Row{5, 1}, Row{6, 6}, Row{1, 1}, Row{10, 6}, Row{11, 11}})
        EXPECT_EQ(EventLevelStrip::FirstOfBlock(r.level), r.first) << r.level;
}

TEST_F(LevelPanels, PuddingStopsTheClockAndPatienceForCustomersComingUnderIt) {
    dc->ClaimFree(ItemId(ItemType::Pudding));
    dc->AddItem(ItemId(ItemType::Pudding), 1);
    UnlockBoosters();
    Start(MakeLevel(1, 50, 1, 60, 0), true);
    Seconds(5);
    auto* pudding = engine::FindObjectOfType<PuddingItemController>(true);
    ASSERT_TRUE(pudding);
    pudding->itemDurationEffect = 6;
    pudding->gameObject()->SetActive(true);
    Frames(1);
    ASSERT_TRUE(TapTwice(pudding->gameObject(), "PuddingBtn"));  // one freeze at a time
    EXPECT_EQ(dc->GetItemQuantity(ItemId(ItemType::Pudding)), 0);
    ASSERT_TRUE(game->isPuddingActive);
    const float clock = game->playTime;
    Seconds(5);
    EXPECT_FLOAT_EQ(game->playTime, clock);
    for (auto& c : customers->activeCustomers)
        if (c && c->isWaiting) {
            EXPECT_FLOAT_EQ(c->remainTime, c->waitTime) << "customer held";
        }
    Seconds(1.5);
    EXPECT_FALSE(game->isPuddingActive);
    EXPECT_GT(game->playTime, clock);
}

TEST_F(LevelPanels, IceCreamRefillsACustomerBelowHalfOnEveryVisit) {
    const int ice = ItemId(ItemType::IceCream);
    UnlockBoosters();
    auto l = MakeLevel(1, 50, 1, 300, 0);
    l.customerWaitTime = {6, 6, 6};
    Start(l, true);
    ASSERT_TRUE(engine::FindObjectOfType<IceCreamItem>(true));
    ASSERT_TRUE(dc->IsItemUnlocked(ice));
    auto setStock = [&](int n) { dc->AddItem(ice, n - dc->GetItemQuantity(ice)); };
    setStock(1);
    // Each customer object's visits (a customer leaves and comes back from the pool) and the
    // visits in which its patience was refilled right after falling below half. One ice cream
    // waits in stock at a time; after a refill the next one comes once the refilled customer has
    // fallen below half again (its trigger is then spent for the visit), so no customer keeps
    // the seat for ever.
    struct Seen {
        int visit = 0;
        bool left = false;
        float ratio = 1;
        std::set<int> refilled;
    };
    std::map<const CustomerController*, Seen> seen;
    const CustomerController* waitingFor = nullptr;
    bool twice = false;
    for (int step = 0; step < 2400 && !twice; ++step) {
        Seconds(0.05);
        for (auto& ref : customers->activeCustomers) {
            auto* c = ref.get();
            if (!c) continue;
            Seen& s = seen[c];
            if (c->isLeaving) s.left = true;
            else if (s.left) {
                s.left = false;
                ++s.visit;
                s.ratio = 1;
            }
            const float ratio = c->waitTime > 0 ? c->remainTime / c->waitTime : 1;
            if (c->isWaiting && s.ratio < 0.5f && ratio > 0.99f) {
                s.refilled.insert(s.visit);
                setStock(0);
                waitingFor = c;
            }
            if (c == waitingFor && ratio < 0.5f && dc->GetItemQuantity(ice) == 0) {
                waitingFor = nullptr;
                setStock(1);
            }
            s.ratio = c->isWaiting ? ratio : 1;  // a new seat starts full: no refill
            if (s.refilled.size() >= 2) twice = true;
        }
    }
    EXPECT_TRUE(twice) << "no customer was refilled in two of its visits";
}

TEST_F(LevelPanels, TheIceCreamFliesToTheCustomerAtAnEvenPace) {
    const int ice = ItemId(ItemType::IceCream);
    dc->AddItem(ice, 5);
    UnlockBoosters();
    auto l = MakeLevel(1, 50, 1, 120, 0);
    l.customerWaitTime = {60, 60, 60};
    Start(l, true);
    auto* item = engine::FindObjectOfType<IceCreamItem>(true);
    ASSERT_TRUE(item);
    Seconds(4);
    CustomerController* customer = nullptr;
    for (auto& c : customers->activeCustomers)
        if (c && !customer) customer = c.get();
    ASSERT_TRUE(customer);
    ASSERT_TRUE(item->CanUseIceCreamToCustomer(*customer));
    auto* prop = engine::GameObject::FindByName("IceCreamProp");
    ASSERT_TRUE(prop);
    const engine::Vec3 from = prop->transform().position();
    const engine::Vec3 to = customer->transform().position() + engine::Vec3{0, 1.5f, -0.1f};
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    ASSERT_GT(length, 0.5f);
    engine::Ref<engine::GameObject> flying(prop);
    const double start = engine::Time::time();
    for (int f = 0; f < 24 && flying; ++f) {
        Frames(1);
        if (!flying) break;
        const auto at = flying->transform().position();
        const float done = std::hypot(at.x - from.x, at.y - from.y) / length;
        const float elapsed = static_cast<float>(engine::Time::time() - start) / 0.5f;
        EXPECT_NEAR(done, std::min(elapsed, 1.0f), 0.06f) << "frame " << f;
    }
}

TEST_F(LevelPanels, SecondChanceRevivesWaitingCustomersOnly) {
    Own(kSecondChance, 2);
    auto l = MakeLevel(1, 50, 2, 10, 3);
    l.customerWaitTime = {4, 4, 4};
    Start(l, true);
    auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(30);
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->itemId, kSecondChance);
    std::vector<CustomerController*> leaving, waiting;
    for (auto& c : customers->activeCustomers)
        if (c) (c->isLeaving ? leaving : waiting).push_back(c.get());
    ASSERT_FALSE(leaving.empty());
    offer->UseItem();
    for (auto* c : leaving) EXPECT_TRUE(c->isLeaving);
    for (auto* c : waiting) EXPECT_FLOAT_EQ(c->remainTime, 4);
    EXPECT_EQ(game->totalUnservedCustomer, 0);
    Seconds(0.5);
    EXPECT_TRUE(game->isPlaying);
}

TEST_F(LevelPanels, AppPauseDuringPlayOpensThePauseButNotOverAnEndedLevel) {
    Own(kAddSeconds, 1);
    Start(MakeLevel(1, 10, 1, 3, 0));
    Seconds(4);
    game->OnApplicationPause(true);
    EXPECT_TRUE(game->pausePanel->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    game->OnApplicationPause(false);  // frozen already: nothing more
    EXPECT_EQ(UIController::Instance()->StackLenght(), 1);
    Frames(1);
    ASSERT_TRUE(TapNamed(game->pausePanel->pausePanel.get(), "ContinueBtn"));
    Seconds(0.5);
    auto* offer = WaitFor<BuyOrWatchAdsItemPanel>(5);
    ASSERT_TRUE(offer);
    Frames(2);
    ASSERT_TRUE(TapIn(offer, "Frame/CloseBtn"));
    Seconds(1);
    ASSERT_TRUE(game->isEndGame);
    game->OnApplicationPause(true);
    EXPECT_FALSE(game->pausePanel->IsOpen());
}

// Event restaurants: the win records the event level and the ticket at once and shows the block of
// five levels around it; the lose panel's replay spends one energy unit, or opens the energy shop
// once when there is none, and nothing with unlimited energy running.
class EventPanels : public LevelPanels {
protected:
    // The player declines the continue offers before the lose panel: the offer's close button is
    // tapped through the hit test.
    void DeclineTheOffers() {
        auto tap = [](engine::Component* panel, const char* button) {
            if (!panel) return;
            auto* b = panel->gameObject()->Find(std::string("Frame/") + button);
            ASSERT_TRUE(b) << button;
            EXPECT_TRUE(engine::Input::Tap(b->Path())) << b->Path() << " takes no tap";
        };
        tap(engine::FindObjectOfType<BuyOrWatchAdsItemPanel>(), "CloseBtn");
        Seconds(0.5);
        tap(engine::FindObjectOfType<FreeItemPanel>(), "ClaimBtn");
        Seconds(0.5);
        tap(WaitFor<BuyOrWatchAdsItemPanel>(1), "CloseBtn");
        Seconds(1);
    }
    void StartEvent(int levelId, int goal) {
        events = engine::GameObject::Create("Events")->AddComponent<EventDataController>();
        events->LoadData();
        RestaurantData r = dc->restaurantDatas[0];
        r.id = 51;
        r.sceneName = "EventRestaurant51";
        events->eventRestaurantDatas = {r};
        events->currentChapter = 51;
        // A player who has read the continue items' first-time explanations: the free item's claim
        // button is then the one in front, and a tap claims it without using it.
        for (int tutorial : {2025, 2026, 2027}) dc->GetTutorialData().push_back(tutorial);
        auto l = MakeLevel(1, goal, 1, 2, 0);
        l.chapter = 51;
        l.id = levelId;
        levels->currentLevel = l;
        level = engine::GameObject::Create("Level");
        game = level->AddComponent<GameController>();
        game->isEvent = true;
        LevelPanelsBuilder::Build(*game, nullptr, true, false);
        Frames(1);
    }
    EventDataController* events = nullptr;
};

TEST_F(EventPanels, AWinRecordsTheLevelAndTheTicketAndShowsItsBlock) {
    StartEvent(7, 0);  // a goal of 0 is reached at once
    Seconds(3 + 2 + 2);
    auto* win = dynamic_cast<EventWinPanelController*>(game->winPanel.get());
    ASSERT_TRUE(win);
    ASSERT_TRUE(Shown(win));
    EXPECT_TRUE(events->TicketOwed());
    EXPECT_EQ(events->GetLevelState(51, 7), 1);
    // The level's state and its ticket in one save of the event record.
    auto bytes = engine::Files::ReadAll(events->dataPath);
    auto saved = bytes ? DataController::DecodeSave(*bytes) : std::nullopt;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetLevelState(51, 7), 1);
    EXPECT_GT(saved->grantMarks[EventDataController::OwedTicketKey], 0);
    std::vector<std::string> ids;
    for (auto& t : win->strip.levelsText) ids.push_back(t->text);
    EXPECT_EQ(ids, (std::vector<std::string>{"6", "7", "8", "9", "10"}));
    EXPECT_TRUE(win->strip.ticks[1]->activeSelf());
    EXPECT_EQ(win->strip.levelsIcon[1]->sprite, "event_slot_done");
    EXPECT_FALSE(win->strip.ticks[0]->activeSelf());
    EXPECT_EQ(levels->collectedGold, 0);  // an event win keeps no gold for the hub
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::EventWinPanel);
}

TEST_F(EventPanels, ReplayWithoutEnergyOpensTheShopOnceAndUnlimitedEnergySpendsNothing) {
    int shops = 0;
    PopupLinks::spawnEnergyPanel = [&shops](engine::GameObject*, std::function<void()>) { ++shops; };
    dc->SetEnergy(0);
    StartEvent(3, 10);
    Seconds(3 + 2 + 2);
    auto* lose = dynamic_cast<EventLosePanel*>(game->losePanel.get());
    if (!Shown(lose)) DeclineTheOffers();  // the first time offer came first
    ASSERT_TRUE(Shown(lose));
    EXPECT_TRUE(dc->gameData.levelLosed.empty());  // event levels keep no loss record
    ASSERT_TRUE(TapTwice(lose->gameObject(), "ReplayBtn"));
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(dc->Energy(), 0);
    lose->isClick = false;
    dc->AddUnlimitedEnergy(30);
    engine::Log::Capture log;
    ASSERT_TRUE(TapNamed(lose->gameObject(), "ReplayBtn"));
    EXPECT_EQ(dc->Energy(), 0);  // unlimited energy: nothing spent
    EXPECT_TRUE(log.Contains("no event level scene") || log.Contains("EventRestaurant51"));
}

TEST_F(EventPanels, AReplayWithNoLevelSceneToOpenSpendsNoEnergyAndStaysUsable) {
    dc->SetEnergy(3);
    dc->SetUnlimitedEnergyDuration(0);
    StartEvent(3, 10);
    events->eventRestaurantDatas.clear();  // the event restaurant's scene is unknown
    Seconds(3 + 2 + 2);
    auto* lose = dynamic_cast<EventLosePanel*>(game->losePanel.get());
    if (!Shown(lose)) DeclineTheOffers();  // the first time offer came first
    ASSERT_TRUE(Shown(lose));
    auto* button = engine::GameObject::FindByName("ReplayBtn");
    ASSERT_TRUE(button);
    engine::Vec2 at;
    ASSERT_TRUE(engine::Input::ScreenCentre(button, at));
    engine::Log::Capture log;
    for (int tap = 0; tap < 2; ++tap) {
        engine::Input::TapAt(at);
        Frames(2);
    }
    EXPECT_EQ(dc->Energy(), 3) << "energy taken for a replay that never opened";
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.text.find("no event level scene") != std::string::npos; }), 2)
        << "the second tap was ignored";
}

// The breach overlay freezes play and hides the main canvas until a tap (after its guard) or its
// 3 s self-close; once closed by a tap, the timer changes nothing that others hold.
TEST_F(LevelPanels, ABreachOverlayClosedByATapIsNotClosedAgainByItsTimer) {
    auto* ui = UIController::Instance();
    auto* canvas = engine::GameObject::Create("Canvas");
    engine::Time::SetTimeScale(1);
    auto* overlay = ConditionViolatePanelController::Spawn(LevelPanelsBuilder::ConditionViolateTemplate(), {1, 2, 0});
    ASSERT_TRUE(overlay);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(ui->CanBack());
    EXPECT_FLOAT_EQ(overlay->mask->transform().position().x, 1);
    ASSERT_TRUE(TapNamed(overlay->gameObject(), "Shade"));  // within the guard: ignored
    EXPECT_FALSE(overlay->closed());
    Seconds(0.6);
    ASSERT_TRUE(TapNamed(overlay->gameObject(), "Shade"));
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(ui->CanBack());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Someone else freezes and locks; the overlay's 3 s timer must not undo that.
    auto hold = TimeFreeze::Hold("pause panel");
    ui->SetCanBack(false);
    canvas->SetActive(false);
    Seconds(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(ui->CanBack());
    EXPECT_FALSE(canvas->activeSelf());
    TimeFreeze::Release(hold);
    ui->SetCanBack(true);

    // Untouched, it closes by itself after 3 s.
    canvas->SetActive(true);
    ConditionViolatePanelController::Spawn(LevelPanelsBuilder::ConditionViolateTemplate(), {0, 0, 0});
    Seconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Seconds(2.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FALSE(engine::FindObjectOfType<ConditionViolatePanelController>());
}

// A booster's first portion is free in its buying popup as it is in the shop: a player with no
// rubies takes it, and no ruby pack is offered; the next portion costs rubies.
TEST_F(LevelPanels, TheBuyingPopupGivesTheFirstPortionFree) {
    const int item = ItemId(ItemType::Double_Coin);
    dc->SetRuby(0);
    ASSERT_FALSE(dc->HasClaimFree(item));
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Stretch(canvas);
    auto* buy = GamePlayBuyItemPanelController::Spawn(LevelPanelsBuilder::BuyItemTemplate(), item, canvas);
    ASSERT_TRUE(buy);
    Seconds(0.5);
    EXPECT_EQ(buy->costText->text, engine::Localization::Get("shop_free"));
    ASSERT_TRUE(engine::Input::Tap("Canvas/BuyItemPanel/Frame/BuyBtn"));
    Seconds(0.5);
    EXPECT_EQ(dc->GetItemQuantity(item), 3);
    EXPECT_EQ(dc->Ruby(), 0);
    EXPECT_TRUE(dc->HasClaimFree(item));
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::none) << "no ruby shop opened";
    auto* again = GamePlayBuyItemPanelController::Spawn(LevelPanelsBuilder::BuyItemTemplate(), item, canvas);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->costText->text, std::to_string(dc->GetItemCost(item)));
}
