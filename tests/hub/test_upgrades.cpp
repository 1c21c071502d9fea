// Station and ingredient upgrades: gold and ruby payment, the ruby ask, level 3, trials by video
// and the guard against a second tap while an upgrade is applied.
#include "core/IMessageHandle.h"
#include "core/MessageManager.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "engine/ui/Image.h"
#include "hub/upgrades/IngredientUpgradeController.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "hub/upgrades/UpgradePanelsBuilder.h"
#include "hub/upgrades/UpgradeWithRubyPanel.h"
#include "tests/hub/HubPanelFixture.h"
#include "tests/support/Taps.h"

using namespace jambry;

namespace {

// Keeps a row only for a message that carries exactly two values, read as level and price, so
// tests can count upgrades and check what each one reported.
class UpgradeCounter : public IMessageHandle {
public:
    void Handle(const Message& m) override {
        // The null and size checks come first, so both index reads stay in range. A message of
        // another shape is dropped without an error and shows up in a test only as a missing row.
        if (m.data && m.data->size() == 2)
            got.push_back({static_cast<int>(m.type), std::get<int>((*m.data)[0]), std::get<int>((*m.data)[1])});
    }
    struct Row {
        int type, level, price;
    };
    std::vector<Row> got;
};

// Puts one ruby popup and one message counter under every test. Tabs are built by the tests
// themselves, because most of them set gold or levels first.
class UpgradeTest : public hubtest::HubPanelTest {
protected:
    UpgradeTest() {
        ruby = UpgradeWithRubyPanel::Build(canvas);
        // Without a bus the fixture still builds, but the counter then stays empty.
        if (auto* bus = MessageManager::instance()) {
            bus->AddSubcriber(CookingMessageType::OnUpgradeMachine, &counter);
            bus->AddSubcriber(CookingMessageType::OnUpgradeIngredient, &counter);
        }
    }
    // The bus was handed the address of a member, which dies right after this body, so the counter
    // has to leave the bus here.
    ~UpgradeTest() override {
        if (auto* bus = MessageManager::instance()) {
            bus->RemoveSubcriber(CookingMessageType::OnUpgradeMachine, &counter);
            bus->RemoveSubcriber(CookingMessageType::OnUpgradeIngredient, &counter);
        }
    }
    // Builds a new tab on each call and then lifts the ruby popup above it. Without that step the
    // new tab would cover the popup and take the taps meant for its buttons.
    MachineUpgradeController* Machines() {
        auto* tab = UpgradePanelsBuilder::BuildMachineTab(canvas);
        PopupsOverTabs();
        Frames(2);
        return tab;
    }
    // The hub builds its popups after the panels that open them: the ruby popup lies over a tab.
    void PopupsOverTabs() { ruby->gameObject()->SetSiblingIndex(canvas->childCount() - 1); }
    // Selects the station of the tab by id, by a tap on its tile.
    void Pick(UpgradeTabController* tab, int id) {
        // The id must belong to a tile of this tab: a tap that misses is reported, while an id
        // without a tile taps nothing.
        for (auto& b : tab->buttons) {
            if (b->itemId == id) {
                EXPECT_TRUE(testsupport::TapOn(b->gameObject())) << id;
            }
        }
        Seconds(1.0);
    }
    // Hands back the tap's result instead of asserting it, since the level 3 test expects this tap
    // to fail.
    static ::testing::AssertionResult TapUpgrade(UpgradeTabController* tab) {
        return testsupport::TapOn(tab->upgradeBtn->gameObject());
    }
    ::testing::AssertionResult TapRuby(const char* button) {
        return testsupport::TapOn(ruby->gameObject()->Find(std::string("Frame/") + button));
    }
    UpgradeWithRubyPanel* ruby = nullptr;
    UpgradeCounter counter;
};

// The missing gold is divided by 20 and rounded down, with 1 as the floor. At price 300, gold 261
// is 39 short and asks 1, gold 260 is 40 short and asks 2, and gold 299 is 1 short, which would
// give 0 but asks 1.
TEST_F(UpgradeTest, RubyAskIsOneRubyPerTwentyGoldShortAndAtLeastOne) {
    struct Case {
        int price, gold, ask;
    };
    for (const Case& c : {Case{300, 299, 1}, Case{300, 261, 1}, Case{300, 260, 2}, Case{300, 241, 2}, Case{300, 240, 3},
                          Case{300, 0, 15}})
        EXPECT_EQ(UpgradeWithRubyPanel::RubyAsk(c.price, c.gold), c.ask) << c.price << " " << c.gold;
}

// The gold covers exactly one upgrade, 350 - 350 = 0. A second tap that got through would show as
// another level, another row or another 30 experience.
TEST_F(UpgradeTest, GoldEqualToThePricePaysInGoldOnceForTwoQuickTaps) {
    dc->SetGold(350);
    const int xp = dc->Experience();
    auto* tab = Machines();
    Pick(tab, 120);
    ASSERT_TRUE(testsupport::TapTwice(tab->upgradeBtn->gameObject()));
    Seconds(1.0);
    EXPECT_EQ(dc->GetMachineLevel(120), 2);
    EXPECT_EQ(dc->Gold(), 0);
    EXPECT_EQ(dc->Experience(), xp + 30);
    ASSERT_EQ(counter.got.size(), 1u);
    EXPECT_EQ(counter.got[0].type, static_cast<int>(CookingMessageType::OnUpgradeMachine));
    EXPECT_EQ(counter.got[0].level, 2);
    EXPECT_EQ(counter.got[0].price, 350);
    // The cost text has moved on to the price of the next level, so the tab was refreshed after
    // paying.
    EXPECT_EQ(tab->upgradeCostText->text, "1000");
    // The guard has to be released once the upgrade is done, or the tab would refuse every later
    // one.
    EXPECT_FALSE(tab->isUpgrading);
}

TEST_F(UpgradeTest, AnUpgradeBurstsAtTheButtonThenAtTheItemAndBothLastASecond) {
    dc->SetGold(350);
    auto* tab = Machines();
    Pick(tab, 120);
    ASSERT_TRUE(TapUpgrade(tab));
    Frames(1);
    auto* tap = tab->gameObject()->Find("TapParticle");
    ASSERT_TRUE(tap);
    EXPECT_NEAR(tap->transform().position().x, tab->upgradeBtn->gameObject()->transform().position().x, 0.01);
    EXPECT_FALSE(tab->gameObject()->Find("UpgradeEffect"));  // the item's burst follows its refresh
    // Long enough for the refresh that precedes the item's burst, and short enough that the burst
    // is still alive.
    Seconds(0.35);
    auto* burst = tab->gameObject()->Find("UpgradeEffect");
    ASSERT_TRUE(burst);
    EXPECT_NEAR(burst->transform().position().x, tab->current->gameObject()->transform().position().x, 0.01);
    // By now the button's burst is about 1.55 seconds old and the item's at least 1.2, so both are
    // past their one second.
    Seconds(1.2);
    EXPECT_FALSE(tab->gameObject()->Find("TapParticle"));
    EXPECT_FALSE(tab->gameObject()->Find("UpgradeEffect"));
    // A tap that only opens the ruby panel is a tap too; no upgrade, so no item burst.
    dc->SetGold(0);
    // The station is at level 2 and its next step costs gold, so with none left this tap can only
    // lead to the ruby panel.
    ASSERT_TRUE(TapUpgrade(tab));
    // Half a second is longer than the wait in which the item's burst appeared above, yet within
    // the life of the button's burst, so one can be seen and the other ruled out.
    Seconds(0.5);
    EXPECT_TRUE(tab->gameObject()->Find("TapParticle"));
    EXPECT_FALSE(tab->gameObject()->Find("UpgradeEffect"));
}

// One gold short asks the minimum of 1 ruby. Paying takes that ruby, 5 - 1 = 4, together with all
// 349 gold.
TEST_F(UpgradeTest, GoldOneShortOpensTheRubyPanelAndPayingThereLeavesNoGold) {
    dc->SetGold(349);
    dc->SetRuby(5);
    auto* ui = UIController::Instance();
    // Read before the tab is built, so the later depth + 1 counts the ruby panel alone and shows
    // that the tab adds no entry of its own.
    const int depth = ui ? ui->StackLenght() : 0;
    auto* tab = Machines();
    Pick(tab, 120);
    ASSERT_TRUE(TapUpgrade(tab));
    Frames(1);
    // Opening the ruby panel must not leave the guard set, since no upgrade has started yet.
    EXPECT_FALSE(tab->isUpgrading);
    EXPECT_EQ(ruby->ruby, 1);
    EXPECT_EQ(ruby->rubyAmount->text, "1");
    EXPECT_EQ(ruby->goldAmount->text, "349/350");
    if (ui) {
        EXPECT_EQ(ui->StackLenght(), depth + 1);
    }
    Frames(1);
    ASSERT_TRUE(TapRuby("UpgradeBtn"));
    Seconds(1.0);
    EXPECT_EQ(dc->Ruby(), 4);
    EXPECT_EQ(dc->Gold(), 0);
    EXPECT_EQ(dc->GetMachineLevel(120), 2);
    ASSERT_EQ(counter.got.size(), 1u);
    EXPECT_EQ(counter.got[0].price, 350);  // the full price, though the gold paid part of it
    if (ui) {
        EXPECT_EQ(ui->StackLenght(), depth);
    }
}

// With no gold the ask is 350 / 20 = 17 rubies, far above the 3 at hand.
TEST_F(UpgradeTest, TooFewRubiesOpenTheRubyShopAndTakeNothing) {
    dc->SetGold(0);
    dc->SetRuby(3);
    auto* tab = Machines();
    Pick(tab, 120);
    ASSERT_TRUE(TapUpgrade(tab));
    Frames(2);
    ASSERT_TRUE(TapRuby("UpgradeBtn"));
    Frames(1);
    EXPECT_EQ(shopTabs, std::vector<int>{3});
    EXPECT_EQ(dc->Ruby(), 3);
    EXPECT_EQ(dc->GetMachineLevel(120), 1);
    // The ruby panel stays open behind the failed payment, so it can still be closed by its own
    // button, and that close is counted in the preferences.
    ASSERT_TRUE(TapRuby("CloseBtn"));
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("close_ruby_upgrade", 0), 1);
}

TEST_F(UpgradeTest, LevelThreeShowsMaxAndMedalAndHidesTheUpgrade) {
    dc->SetMachineLevel(120, 3);
    auto* tab = Machines();
    Pick(tab, 120);
    // At the top level the cost is a huge number rather than an error, so the price alone does not
    // prevent a purchase.
    EXPECT_EQ(dc->GetMachineUpgradeCost(120), 10000000);
    EXPECT_TRUE(tab->btnMax->activeSelf());
    EXPECT_FALSE(tab->upgradeBtn->gameObject()->activeSelf());
    EXPECT_FALSE(tab->upgradedValue->gameObject()->activeSelf());
    auto* btn = tab->current.get();
    ASSERT_TRUE(btn && btn->medal);
    EXPECT_TRUE(btn->medal->activeSelf());
    // Twice that number, so lack of gold cannot be the reason the level stays at 3.
    dc->SetGold(20000000);
    EXPECT_FALSE(TapUpgrade(tab)) << "no upgrade button to tap";
    Frames(1);
    EXPECT_EQ(dc->GetMachineLevel(120), 3);
}

TEST_F(UpgradeTest, AnEarnedTrialRaisesTheLevelAndAnUnearnedOneGrantsNothing) {
    // Built without Machines(), as this test never opens the ruby popup and needs no restacking.
    auto* tab = UpgradePanelsBuilder::BuildIngredientTab(canvas);
    Frames(2);
    Pick(tab, 1000);
    ASSERT_TRUE(tab->trialAdsBtn->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::TapOn(tab->trialAdsBtn->gameObject()));
    Frames(1);
    WatchVideo(true);
    Seconds(0.5);
    // The trial is remembered per ingredient id, and the level read from the data controller
    // already includes it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsTrialIngredient1000", 0), 1);
    EXPECT_EQ(dc->GetIngredientLevel(1000), 2);
    EXPECT_EQ(tab->current->lvl, 2);
    EXPECT_FALSE(tab->trialAdsBtn->gameObject()->activeSelf());
    EXPECT_TRUE(tab->inTrialBtn->activeSelf());
    EXPECT_FALSE(tab->upgradeBtn->gameObject()->activeSelf());

    // Another ingredient is used because the first one is now in its trial and no longer shows the
    // video button.
    Pick(tab, 1100);
    ASSERT_TRUE(testsupport::TapOn(tab->trialAdsBtn->gameObject()));
    Frames(1);
    WatchVideo(false);
    Seconds(0.5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsTrialIngredient1100", 0), 0);
    // The place is recorded for both videos, whether or not the reward was earned.
    EXPECT_EQ(videoPlaces, (std::vector<std::string>{"trial_ingredient", "trial_ingredient"}));
}

TEST_F(UpgradeTest, TheTutorialStationsHaveNoTrial) {
    // The toaster and the serving plates of restaurant 1 are upgraded by the tools lesson.
    MachineUpgradeController tab;
    EXPECT_FALSE(tab.TrialAllowed(110));
    EXPECT_FALSE(tab.TrialAllowed(100));
    EXPECT_TRUE(tab.TrialAllowed(120));
    EXPECT_TRUE(tab.TrialAllowed(201));
}

TEST_F(UpgradeTest, ALockedItemOnlyShowsItsMessage) {
    auto* tab = UpgradePanelsBuilder::BuildIngredientTab(canvas);
    std::vector<std::string> messages;
    tab->showMessage = [&](const std::string& m) { messages.push_back(m); };
    Frames(2);
    UpgradeItemBtn* locked = nullptr;
    // Keeps the last locked tile found; any locked one would do.
    for (auto& b : tab->buttons)
        if (!b->isUnlocked) locked = b.get();
    ASSERT_TRUE(locked);
    auto* before = tab->current.get();
    ASSERT_TRUE(testsupport::TapOn(locked->gameObject()));
    Frames(1);
    // The same button is still current, so the tap changed no selection.
    EXPECT_EQ(tab->current.get(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(locked->mysteryBox->activeSelf());
}

TEST_F(UpgradeTest, AnUnlockedItemsBoxOpensOnceWithItsBurst) {
    const int id = dc->CurrentRestaurant()->machines.front().id;
    ASSERT_TRUE(dc->IsMachineUnlocked(id, -1));
    // Has to happen before the tab is built, because the box starts opening during the build and
    // only when this key is not set.
    engine::PlayerPrefs::DeleteKey("box_open" + std::to_string(id));
    auto* tab = Machines();
    UpgradeItemBtn* item = nullptr;
    for (auto& b : tab->buttons)
        if (b->itemId == id) item = b.get();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->mysteryBox->activeSelf());
    EXPECT_EQ(item->mysteryBox->GetComponent<engine::Image>()->sprite, "upgrade_mystery_box_open");  // opening
    EXPECT_FALSE(item->itemImage->gameObject()->activeSelf());
    // The burst is looked up beside the tile, under the tile's parent, not inside the tile.
    EXPECT_TRUE(item->gameObject()->parent()->Find("OpenBoxEffect"));
    // The box gives way to the picture within 0.8 seconds and the key is stored by then, while the
    // burst may run on and is checked only after 2.3 seconds in all.
    Seconds(0.8);
    EXPECT_FALSE(item->mysteryBox->activeSelf());
    EXPECT_TRUE(item->itemImage->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("box_open" + std::to_string(id), 0), 1);
    Seconds(1.5);
    EXPECT_FALSE(item->gameObject()->parent()->Find("OpenBoxEffect"));
    // Once opened, the next tab shows the picture at once.
    engine::Destroy(tab->gameObject());
    Frames(1);
    auto* again = Machines();
    for (auto& b : again->buttons)
        if (b->itemId == id) {
            EXPECT_FALSE(b->mysteryBox->activeSelf());
            EXPECT_TRUE(b->itemImage->gameObject()->activeSelf());
        }
    // The stored key also suppresses the burst, not just the closed box.
    EXPECT_FALSE(again->gameObject()->Find("Strip/OpenBoxEffect"));
}

}  // namespace
