// The seasonal offer families: their windows over the local clock, the 48-hour deadline that moves
// on at each set-up, the cards a popup shows, and a card's purchase granting its pack once.
#include "core/PlayerClassifyController.h"
#include "core/ServiceLinks.h"
#include "engine/World.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/seasonal/SeasonalPack.h"
#include "shop/seasonal/SeasonalPackController.h"
#include "shop/seasonal/SeasonalPackPanelController.h"
#include "tests/shop/OfferFixture.h"
#include "tests/support/Taps.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace jambry;

namespace {

// Takes the seasonal offers from their dates to a finished purchase. The event data gives a family
// its window, a stored deadline decides whether its icon shows, the icon opens a popup, and a card
// in it buys a pack through the store. The fixture opens the Valentine and Christmas windows
// before it builds the controllers, and counts attribution events and runs of the hub's popup
// chain. The tests change dates, preferences or the remote pack table and then run the set-up step
// that reads them again. Deadlines are float preferences, so they are compared with a tolerance.
class Seasonal : public shoptest::OfferTest {
protected:
    Seasonal() {
        // Both windows are set before BuildAll, so the controllers are built with their events
        // already open.
        classify->eventData.valentine = EventSetting{true, "2026/5/30", "2026/6/10", 1, 4};
        classify->eventData.noelday = EventSetting{true, "2026/5/30", "2026/6/10", 1, 4};
        ServiceLinks::adjustLogLevel = [this](const std::string& token) {
            if (token == "k5wq2p") tokens.push_back(token);  // the seasonal card 1 event
        };
        OfferLinks::displayMenuPanel = [this] { ++chainRuns; };
        auto* hosts = engine::GameObject::Create("Hosts", canvas);
        auto* buttons = engine::GameObject::Create("Buttons", canvas);
        SeasonalPackController::BuildAll(hosts, buttons);
        Frames(1);
    }
    // The attribution hook captures this fixture, so it must be gone before the fixture is.
    ~Seasonal() override { ServiceLinks::Clear(); }

    SeasonalPackController* Icon(const char* holiday) { return SeasonalPackController::Find(holiday); }
    // As the hub's automatic show does: the deadline 48 hours ahead, then the popup.
    SeasonalPackPanelController* OpenPopup(const char* holiday) {
        const auto* family = SeasonalFamily::ByHoliday(holiday);
        // The deadline has to be stored before the popup opens, because a popup past its deadline
        // closes itself. 172800 seconds are the 48 hours.
        engine::PlayerPrefs::SetFloat(family->deadlineKey, static_cast<float>(SeasonalPackController::NowLocal() + 172800));
        Icon(holiday)->OpenPackPanel();
        Frames(2);
        return engine::FindObjectOfType<SeasonalPackPanelController>();
    }
    std::vector<SeasonalPack*> Cards() {
        std::vector<SeasonalPack*> out;
        for (auto* c : engine::FindObjectsOfType<SeasonalPack>()) out.push_back(c);
        return out;
    }
    // Sets the test clock itself, so a window's edge can be tested to the hour.
    void SetLocal(int y, int mo, int d, int h = 0) { nowTicks = engine::DateTime::FromYmd(y, mo, d, h).ticks; }

    // Taps the card's buy button and lets the store answer.
    void Buy(SeasonalPack* card) {
        ASSERT_TRUE(testsupport::TapOn(card->buyBtn->gameObject()));
        Frames(2);
    }

    int chainRuns = 0;
    std::vector<std::string> tokens;
};

TEST_F(Seasonal, WindowsOverTheLocalClock) {
    struct Case {
        const char* start;
        const char* end;
        int y, mo, d, h;
        bool open;
    };
    // The start day counts and the end day does not: with 5/30 to 6/10 the offer is open at
    // midnight on 5/30 and still at 23h on 6/9, but closed at midnight on 6/10.
    const Case cases[] = {
        {"2026/5/30", "2026/6/10", 2026, 5, 30, 0, true},   // local midnight of the first day
        {"2026/5/30", "2026/6/10", 2026, 5, 29, 23, false},
        {"2026/5/30", "2026/6/10", 2026, 6, 9, 23, true},
        {"2026/5/30", "2026/6/10", 2026, 6, 10, 0, false},  // midnight of the day after
        {"2026/5/30 08:00", "2026/6/10", 2026, 5, 30, 0, true},  // a time of day is not read
        {"2026/5/30", "10 June", 2026, 6, 1, 0, false},     // an unreadable end never opens
        {"soon", "2026/6/10", 2026, 6, 1, 0, true},         // an unreadable start opens at once
        {"2026/6/10", "2026/5/30", 2026, 6, 1, 0, false},   // an end before the start never opens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " .. " << c.end << " at " << c.mo << "/" << c.d << " " << c.h << "h");
        classify->eventData.valentine.timeStart = c.start;
        classify->eventData.valentine.timeEnd = c.end;
        SetLocal(c.y, c.mo, c.d, c.h);
        auto* icon = Icon("valentine");
        // The icon works from the window it last read, so changed dates need this call before
        // CanDisplayPack is asked.
        icon->ReadWindow();
        EXPECT_EQ(icon->CanDisplayPack(), c.open);
    }
}

TEST_F(Seasonal, TheDeadlineMovesOnByOneStepAtEachSetUp) {
    auto* icon = Icon("valentine");
    const double now = SeasonalPackController::NowLocal();
    struct Case {
        const char* what;
        double deadlineFromNow;  // NAN: no deadline stored
        int firstShow, cardsBought;
        bool shown;
        double expectedFromNow;  // deadline after the set-up
    };
    // A past deadline moves on by 172800 seconds once per set-up, not until it lies ahead. One
    // hour past gives -3600 + 172800 = 169200 and the icon shows; fifty hours past gives -180000 +
    // 172800 = -7200, still past, so it stays hidden. A missing deadline counts as 0 and moves to
    // 172800. A deadline still ahead is left alone.
    const Case cases[] = {
        {"one hour past", -3600, 1, 0, true, 169200},
        {"fifty hours past", -180000, 1, 0, false, -7200},
        {"never stored", NAN, 1, 0, false, 172800 - now},
        {"not shown by the hub yet", 3600, 0, 0, false, 3600},
        {"all four cards bought", 3600, 1, 4, false, 3600},
        {"ahead", 3600, 1, 2, true, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is removed first, or the case without a deadline would inherit the one from the
        // case before.
        engine::PlayerPrefs::DeleteKey("vd_pack");
        if (!std::isnan(c.deadlineFromNow)) engine::PlayerPrefs::SetFloat("vd_pack", static_cast<float>(now + c.deadlineFromNow));
        engine::PlayerPrefs::SetInt("HasShowValentine", c.firstShow);
        // All four flags are written, zeros included, so cards bought in an earlier case do not
        // carry over.
        for (int card = 1; card <= 4; ++card)
            engine::PlayerPrefs::SetInt(SeasonalFamily::ByHoliday("valentine")->ProductId(card), card <= c.cardsBought ? 1 : 0);
        icon->CheckBuyPack();
        Frames(1);
        EXPECT_EQ(icon->vdPackBtn->activeSelf(), c.shown);
        // At this size neighbouring floats lie 128 seconds apart, so a stored time can be off by
        // up to 64.
        EXPECT_NEAR(engine::PlayerPrefs::GetFloat("vd_pack", 0) - now, c.expectedFromNow, 64.0) << "within the float's 64 s";
    }
}

TEST(SeasonalTexts, CountdownAndCards) {
    // The hours appear only from one full hour on: 7509 seconds give 02:05:09, while 3599 give
    // 59:59 with no hour part.
    EXPECT_EQ(SeasonalPackController::CountdownText(2 * 3600 + 5 * 60 + 9), " 02:05:09");
    EXPECT_EQ(SeasonalPackController::CountdownText(59 * 60 + 59), " 59:59");
    EXPECT_EQ(SeasonalPackController::CountdownText(9), " 00:09");
    EXPECT_EQ(SeasonalPackController::CountdownText(47 * 3600), " 47:00:00") << "hours are not capped at 24";
    struct Case {
        std::array<int, 4> bought;
        std::vector<int> shown;
    };
    // The popup has two places. The first shows card 1 and then card 3, the second card 2 and then
    // card 4, and a place with both cards bought stays out. With 1 and 3 bought only card 2 is
    // left; with 1, 2 and 3 bought, only card 4.
    const Case cases[] = {{{0, 0, 0, 0}, {1, 2}}, {{1, 0, 0, 0}, {3, 2}}, {{0, 1, 0, 0}, {1, 4}},
                          {{1, 1, 0, 0}, {3, 4}}, {{1, 0, 1, 0}, {2}},    {{1, 1, 1, 0}, {4}},
                          {{1, 1, 1, 1}, {}}};
    for (const auto& c : cases) EXPECT_EQ(SeasonalPackPanelController::CardsShown(c.bought), c.shown);
}

TEST_F(Seasonal, ACardGrantsItsPackOnceSavesAndClosesThePopup) {
    const std::string content = std::string(SeasonalFamily::ContentPrefix) + "1";
    const Packs table = IAPPackHelper::Current();
    // A missing pack would read as 0 rubies, and the ruby checks below could then pass without a
    // grant.
    ASSERT_TRUE(table.GetPackById(content));
    const int ruby = dc->Ruby();
    const int pudding = dc->GetItemQuantity(101000);
    ui->PushUitoStack(UIType::SelectLevelPanel);
    // The won level is what makes closing the popup continue the hub's chain, which is counted
    // further down.
    levels->lastestPassedLevel = levels->GetLevelData(1, 7);
    auto* popup = OpenPopup("valentine");
    ASSERT_TRUE(popup);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::ValentineDayPackPanel);
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // The order in which the cards are found is not relied on; the card is picked by its number.
    SeasonalPack* first = cards[0]->packNum == 1 ? cards[0] : cards[1];
    EXPECT_EQ(first->txtRubyAmount->text, std::to_string(table.GetPackRubyAmount(content)));

    // The cancelled attempt comes first and the same card is then bought again, so a refusal must
    // leave the popup open and the card usable.
    store->SetAnswer(platform::StoreAnswer::Cancel);
    Buy(first);
    EXPECT_EQ(dc->Ruby(), ruby) << "a cancelled purchase grants nothing";
    DismissStoreNotice();
    store->SetAnswer(platform::StoreAnswer::Approve);
    Buy(first);
    EXPECT_EQ(dc->Ruby(), ruby + table.GetPackRubyAmount(content));
    // Index 4 is the place of item 101000 in this pack's item list, so a reordered table would
    // need another index here.
    EXPECT_EQ(dc->GetItemQuantity(101000), pudding + table.GetPackItemAmounts(content)[4]);
    EXPECT_TRUE(dc->IsUnlimitedEnergy());
    EXPECT_EQ(Saved().ruby, dc->Ruby());
    // The purchase is remembered under the card's own product id, while the rubies and items come
    // from the shared content entry. The two ids differ, and this flag decides which cards show
    // next time.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("com.brenmo.game.cooking.quorvo.jambry.vd1", 0), 1);
    // One event after two attempts shows that the cancelled one sent none.
    EXPECT_EQ(tokens, std::vector<std::string>{"k5wq2p"});
    EXPECT_TRUE(store->Owed().empty());
    Seconds(1);
    EXPECT_FALSE(engine::FindObjectOfType<SeasonalPackPanelController>());
    EXPECT_EQ(chainRuns, 1) << "the hub's chain goes on after a won level";
    ASSERT_EQ(ui->StackLenght(), 1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::SelectLevelPanel);

    // Reopened: card 3 takes card 1's place; Christmas' card 1 sends no attribution event.
    popup = OpenPopup("valentine");
    std::vector<int> nums;
    for (auto* c : Cards()) nums.push_back(c->packNum);
    // Sorted because the cards may be found in either order.
    std::sort(nums.begin(), nums.end());
    EXPECT_EQ(nums, (std::vector<int>{2, 3}));
    ASSERT_TRUE(testsupport::TapTwice(testsupport::ShownNamed(popup->gameObject(), "CloseBtn")));  // the second while it goes
    Seconds(1);
    OpenPopup("noelday");
    // Christmas still offers card 1 although Valentine's was bought, since the families keep
    // separate product ids. The event count must stay at 1 after this purchase.
    for (auto* c : Cards())
        if (c->packNum == 1) Buy(c);
    EXPECT_EQ(tokens.size(), 1u);
    Seconds(1);
    EXPECT_EQ(ui->StackLenght(), 1);
}

TEST_F(Seasonal, ACardShowsAndGrantsWhatAShortEntryHoldsAndZeroForTheRest) {
    const std::string es1 = std::string(SeasonalFamily::ContentPrefix) + "1";
    // The first entry has three ids and two amounts, so 120000 is cut off. The second is refused
    // for its negative amount, which leaves card 2 without a pack entry.
    remote["iap_packs"] = R"({"packs":[{"id":")" + es1 + R"(","rubyAmount":10,"itemIds":[101000,110000,120000],"itemAmounts":[2,3]},
                                        {"id":"com.brenmo.game.cooking.quorvo.jambry.es2","rubyAmount":-50}]})";
    const int ruby = dc->Ruby();
    const int pudding = dc->GetItemQuantity(101000), coin = dc->GetItemQuantity(110000), cook = dc->GetItemQuantity(120000);
    OpenPopup("valentine");
    SeasonalPack* card1 = nullptr;
    SeasonalPack* card2 = nullptr;
    // With nothing bought the popup holds cards 1 and 2, so whatever is not card 1 goes to card2.
    for (auto* c : Cards()) (c->packNum == 1 ? card1 : card2) = c;
    ASSERT_TRUE(card1 && card2);
    EXPECT_EQ(card1->txtRubyAmount->text, "10");
    std::vector<std::string> shown;
    for (auto& t : card1->txtItemQuantity) shown.push_back(t->text);
    // The card has seven quantity labels. Two are filled from the entry, and the rest must read x0
    // and not keep other text.
    EXPECT_EQ(shown, (std::vector<std::string>{"x2", "x3", "x0", "x0", "x0", "x0", "x0"}));
    EXPECT_EQ(card2->txtRubyAmount->text, "0") << "a record with a negative amount is refused";
    Buy(card1);
    EXPECT_EQ(dc->Ruby(), ruby + 10);
    EXPECT_EQ(dc->GetItemQuantity(101000), pudding + 2);
    EXPECT_EQ(dc->GetItemQuantity(110000), coin + 3);
    EXPECT_EQ(dc->GetItemQuantity(120000), cook) << "an id without an amount grants nothing";
}

TEST_F(Seasonal, APopupPastItsDeadlineClosesItselfAndTwoQuickTapsOpenOne) {
    auto* icon = Icon("valentine");
    icon->OpenPackPanel();  // not a tap: the automatic show; no deadline stored, it lies far in the past
    Frames(3);
    // The stack is already empty after a few frames, while the popup object itself may take up to
    // the second that follows to go.
    EXPECT_EQ(ui->StackLenght(), 0);
    Seconds(1);
    EXPECT_FALSE(engine::FindObjectOfType<SeasonalPackPanelController>());
    engine::PlayerPrefs::SetFloat("vd_pack", static_cast<float>(SeasonalPackController::NowLocal() + 172800));
    // Shown once already: the hub's next start shows its icon.
    engine::PlayerPrefs::SetInt(SeasonalFamily::ByHoliday("valentine")->firstShowKey, 1);
    // The icon needs a deadline ahead, the first-show flag and a card still unbought; the two
    // preferences are therefore set before this call.
    icon->CheckBuyPack();
    Seconds(1);
    // The second tap comes before the frames that follow, so the opener has to ignore it or two
    // popups would stand on each other.
    ASSERT_TRUE(testsupport::TapTwice(icon->vdPackBtn.get()));
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<SeasonalPackPanelController>().size(), 1u);
}

}  // namespace
