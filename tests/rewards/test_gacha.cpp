// The gacha: the draw against its weights and its rounding edge, the machine tables and the
// refusal of bad ones, a roll from ticket to reward popup, the prize list and the video tickets.
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/RewardPanelController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "rewards/gacha/GachaAdsPanel.h"
#include "rewards/gacha/GachaDraw.h"
#include "rewards/gacha/GachaInfoPanel.h"
#include "rewards/gacha/GachaMachine.h"
#include "rewards/gacha/GachaPanel.h"
#include "rewards/gacha/GachaPanelBuilder.h"
#include "rewards/gacha/GachaTables.h"
#include "tests/support/Taps.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <map>

namespace {

using namespace jambry;

// Shortens the tables below: item id, weight, then the inclusive lowest and highest quantity.
GachaReward Row(int id, float rate, int lo, int hi) { return {id, rate, {lo, hi}}; }

TEST(GachaDraw, SecondOfWeightsOneAndThreeComesAboutThreeTimesInFour) {
    // A fixed seed makes the sequence repeat, so the measured share is the same on every run.
    engine::Random::InitState(5);
    const std::vector<GachaReward> table = {Row(100500, 0, 1, 1), Row(100000, 1, 1, 1), Row(110000, 3, 1, 1)};
    const int rolls = 8000;
    int second = 0;
    for (int i = 0; i < rolls; ++i) {
        auto prizes = GachaDraw::Roll(table, 1);
        // One extra draw gives two entries: the gem line at index 0, then the drawn prize. The gem
        // row has weight 0 here and takes no part in the 1 to 3 odds.
        ASSERT_EQ(prizes.size(), 2u);
        if (prizes[1].itemId() == 110000) ++second;
    }
    // Binomial(8000, 0.75): the standard deviation is under 0.005; 0.02 is four of them.
    EXPECT_NEAR(static_cast<double>(second) / rolls, 0.75, 0.02);
}

TEST(GachaDraw, RollCases) {
    struct Case {
        const char* name;
        std::vector<GachaReward> table;
        int extra;
        std::vector<int> ids;  // the drawn prizes after the gem line, as a set (sorted)
        int gemLo, gemHi;
    };
    // Draws are without replacement, so a candidate appears at most once and a short table gives
    // fewer prizes than asked. The gem line is present even when the table has no 100500 row, with
    // quantity 0, which is why those cases expect the range 0 to 0. In the third case weight 100
    // against 1 would make a wrongly drawn gem row show up at once.
    const Case cases[] = {
        {"two draws of two candidates give both once", {Row(100000, 1, 1, 1), Row(110000, 1, 1, 1)}, 2, {100000, 110000}, 0, 0},
        {"fewer candidates than draws: each once", {Row(100000, 5, 1, 1)}, 3, {100000}, 0, 0},
        {"the gem row is never drawn as a prize", {Row(100500, 100, 5, 10), Row(100000, 1, 1, 1)}, 2, {100000}, 5, 10},
        {"the first gem row sets the rubies", {Row(100500, 0, 3, 3), Row(100500, 0, 9, 9)}, 1, {}, 3, 3},
        {"a weight of 0 never drops", {Row(100000, 0, 1, 1), Row(110000, 2, 1, 1)}, 2, {110000}, 0, 0},
        {"no extra prize", {Row(100500, 0, 1, 2), Row(100000, 1, 1, 1)}, 0, {}, 1, 2},
    };
    engine::Random::InitState(9);
    for (const auto& c : cases) {
        // One roll could satisfy a case by luck, so each is repeated 50 times and must hold every
        // time.
        for (int n = 0; n < 50; ++n) {
            auto prizes = GachaDraw::Roll(c.table, c.extra);
            ASSERT_FALSE(prizes.empty()) << c.name;
            EXPECT_EQ(prizes[0].itemId(), 100500) << c.name;
            EXPECT_GE(prizes[0].itemQuantity(), c.gemLo) << c.name;
            EXPECT_LE(prizes[0].itemQuantity(), c.gemHi) << c.name;
            std::vector<int> ids;
            for (std::size_t i = 1; i < prizes.size(); ++i) ids.push_back(prizes[i].itemId());
            // The order of the draws is random. Sorting lets them be compared with the expected
            // ids, which are listed in ascending order.
            std::sort(ids.begin(), ids.end());
            EXPECT_EQ(ids, c.ids) << c.name;
        }
    }
}

TEST(GachaDraw, QuantitiesStayInsideTheirRangeAndReachBothEnds) {
    engine::Random::InitState(3);
    std::map<int, int> seen;
    // Six values over 600 rolls leave practically no chance that one never appears. The map keeps
    // its keys sorted, so its first and last are the lowest and highest quantities drawn, and six
    // distinct keys between 5 and 10 mean that no value was skipped.
    for (int n = 0; n < 600; ++n) seen[GachaDraw::Roll({Row(100500, 0, 5, 10)}, 0)[0].itemQuantity()]++;
    EXPECT_EQ(seen.begin()->first, 5);
    EXPECT_EQ(seen.rbegin()->first, 10);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(GachaDraw, RoundingPastTheLastSumPicksTheLastCandidate) {
    // The running sums are 0.1, about 0.3 and about 0.3 again. A draw equal to a sum still belongs
    // to that candidate, so 0.1 picks index 0 and 0.15 picks index 1.
    const GachaReward a = Row(100000, 0.1f, 1, 1), b = Row(110000, 0.2f, 1, 1), zero = Row(120000, 0, 1, 1);
    // The candidate with weight 0 stands last on purpose: a fallback that simply took the end of
    // the list would return 2 and hand out a prize that must not drop.
    const std::vector<const GachaReward*> list = {&a, &b, &zero};
    EXPECT_EQ(GachaDraw::Pick(list, 0.f), 0);
    EXPECT_EQ(GachaDraw::Pick(list, 0.1f), 0);
    EXPECT_EQ(GachaDraw::Pick(list, 0.15f), 1);
    // A draw above every running sum (what float rounding of the total can give) still picks a
    // real prize, the last one that can drop.
    EXPECT_EQ(GachaDraw::Pick(list, 0.30001f), 1);
    EXPECT_EQ(GachaDraw::Pick(list, 1e9f), 1);
}

TEST(GachaTables, BuiltInAndAuthoredTablesAreUsable) {
    const auto builtIn = GachaTables::BuiltIn();
    const auto authored = GachaTables::Load();
    for (int i = 0; i < GachaTables::MachineCount; ++i) {
        // `Check` returns the reason for a refusal, so an empty string means usable. The built-in
        // tables must pass as well, because they take the place of refused entries.
        EXPECT_EQ(GachaTables::Check(builtIn[i], GachaTables::TicketIdOf(i)), "") << i;
        EXPECT_EQ(GachaTables::Check(authored[i], GachaTables::TicketIdOf(i)), "") << i;
    }
}

TEST(GachaTables, BadEntriesKeepTheBuiltInTable) {
    // A valid entry for the second machine, placed after each bad one to show that a refusal
    // affects its own machine and does not stop the reading of later entries.
    const std::string good = R"({"requiredTicketId": 100800, "ticketCost": 2, "extraRewardCount": 1,
        "rewards": [{"itemId": 100500, "dropRate": 0, "quantityRange": {"x": 1, "y": 2}},
                    {"itemId": 100000, "dropRate": 1, "quantityRange": {"x": 1, "y": 1}}]})";
    struct Case {
        const char* name;
        std::string machine1;  // the entry for ticket 100700
    };
    // Each entry is meant for ticket 100700, the first machine, except the last: 555 is not that
    // machine's ticket, so the machine is left without an entry and must keep its built-in table.
    const Case cases[] = {
        {"negative drop rate", R"({"requiredTicketId": 100700, "rewards": [{"itemId": 100000, "dropRate": -1}]})"},
        {"drop rates that sum to nothing", R"({"requiredTicketId": 100700, "rewards": [{"itemId": 100000, "dropRate": 0}]})"},
        {"empty table", R"({"requiredTicketId": 100700, "rewards": []})"},
        {"no table", R"({"requiredTicketId": 100700})"},
        {"free roll", R"({"requiredTicketId": 100700, "ticketCost": 0, "rewards": [{"itemId": 100000, "dropRate": 1}]})"},
        {"endless draws", R"({"requiredTicketId": 100700, "extraRewardCount": 100000, "rewards": [{"itemId": 100000, "dropRate": 1}]})"},
        {"reversed range", R"({"requiredTicketId": 100700, "rewards": [{"itemId": 100000, "dropRate": 1, "quantityRange": {"x": 5, "y": 2}}]})"},
        {"prize of nothing", R"({"requiredTicketId": 100700, "rewards": [{"itemId": 100000, "dropRate": 1, "quantityRange": {"x": 0, "y": 0}}]})"},
        {"wrong shape", R"({"requiredTicketId": 100700, "rewards": "lots"})"},
        {"missing", R"({"requiredTicketId": 555})"},
    };
    const auto builtIn = GachaTables::BuiltIn();
    for (const auto& c : cases) {
        auto machines = GachaTables::Parse(R"({"machines": [)" + c.machine1 + "," + good + "]}");
        EXPECT_EQ(machines[0].ticketCost, builtIn[0].ticketCost) << c.name;
        EXPECT_EQ(machines[0].rewards.size(), builtIn[0].rewards.size()) << c.name;
        EXPECT_EQ(machines[1].ticketCost, 2) << c.name;  // the good entry is still taken
    }
    // Here the text as a whole is unusable: empty, not JSON, an array at the top, or a number in
    // place of the list. `Parse` still returns a full set of machines, so index 2 can be read.
    for (const char* text : {"", "not json", "[]", R"({"machines": 3})"}) {
        auto machines = GachaTables::Parse(text);
        EXPECT_EQ(machines[2].ticketCost, builtIn[2].ticketCost) << text;
    }
}

// The gacha popup over a fresh save, with the hub's reward popup and a rewarded video the test
// plays (earned, then closed).
class GachaPanelTest : public testsupport::EngineTest {
protected:
    GachaPanelTest() {
        // Files and preferences point at the test's own directory and are emptied before the
        // services are created, so nothing the services read at their start comes from another
        // test.
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        engine::Random::InitState(4);
        dc = &RestaurantScenes::EnsureServices();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        reward = BuildHubRewardPopup(canvas);
        PopupLinks::showVideoReward = [this](std::function<void()> earned, std::function<void()> closed,
                                             const std::string& place, engine::GameObject*, bool) {
            videoEarned = std::move(earned);
            videoClosed = std::move(closed);
            places.push_back(place);
        };
    }
    // The link is static and its lambda holds this fixture's pointer, so it must be cleared before
    // the fixture is gone.
    ~GachaPanelTest() override { PopupLinks::Clear(); }

    // Builds the popup under the canvas, where the tap paths beginning with "Canvas/GachaPanel"
    // find it. The flying icons are assigned before the first frame runs, so they are in place
    // when a video pays out tickets.
    GachaPanel* Open(GachaTables::Machines machines) {
        auto* obj = engine::Instantiate(GachaPanelBuilder::Template(std::move(machines)), canvas);
        auto* panel = obj->GetComponent<GachaPanel>();
        auto* ads = panel->gachaAdsPanel.get();
        ads->ticket1Prop = FlyingIconTemplate("ticket_1");
        ads->ticket2Prop = FlyingIconTemplate("ticket_2");
        ads->ticket3Prop = FlyingIconTemplate("ticket_3");
        Frames(2);
        return panel;
    }
    // The first built-in machine costs 30 tickets a roll. A cost of 1 lets a test roll with a
    // single ticket and see exactly when it is spent.
    static GachaTables::Machines CostOne() {
        auto m = GachaTables::BuiltIn();
        for (auto& machine : m) machine.ticketCost = 1;
        return m;
    }
    // Plays the end of a video: the reward callback first, if earned, then the close callback in
    // either case. Both are moved to locals beforehand, so a callback that starts another video
    // can store new ones without replacing the function being run.
    void WatchVideo(bool earn) {
        auto earned = std::move(videoEarned);
        auto closed = std::move(videoClosed);
        if (earn && earned) earned();
        if (closed) closed();
    }
    // The save as it is on disk now.
    static GameData Saved() {
        auto bytes = engine::Files::ReadAll(engine::Files::DataPath() / "data.dat");
        auto record = bytes ? DataController::DecodeSave(*bytes) : std::nullopt;
        // A fatal assertion needs a function returning void, so this one only records the failure
        // and a blank record is returned to let the caller go on.
        EXPECT_TRUE(record) << "no readable save";
        return record ? *record : GameData{};
    }

    DataController* dc = nullptr;
    engine::GameObject* canvas = nullptr;
    RewardPanelController* reward = nullptr;
    std::function<void()> videoEarned, videoClosed;
    std::vector<std::string> places;
};

TEST_F(GachaPanelTest, OneTicketRollsOnceThenTheMachineAsksForTickets) {
    dc->SetTicket1(1);
    // The ticket is written to disk before the roll, so a later read of the save can tell an
    // unspent ticket from one that was never stored.
    dc->SaveData();
    auto* panel = Open(CostOne());
    GachaMachine* m = panel->Machine(0);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->btnRoll->activeSelf());
    // The label reads tickets held, then the cost of a roll.
    EXPECT_EQ(m->txtRollCost->text, "<color=#3CB371>1</color>/1");
    const int rubies = dc->Ruby();

    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/Frame/Machine1/RollBtn"));
    Frames(2);
    EXPECT_EQ(dc->Ticket1(), 1) << "the ticket is spent with the prizes' save, at the claim";
    EXPECT_TRUE(m->isRolling);
    EXPECT_TRUE(panel->block->activeSelf());
    EXPECT_FALSE(m->btnRoll->activeSelf());
    EXPECT_TRUE(m->btnTicketInfo->activeSelf());
    // The label runs ahead of the balance: the ticket in play is already taken off the display,
    // while the data still holds 1 until the claim.
    EXPECT_EQ(m->txtRollCost->text, "<color=#3CB371>0</color>/1");
    EXPECT_EQ(m->skeletonGraphic->CurrentAnimationName(), "active");
    // A roll under way keeps the popup: the block over it takes the tap on its close button.
    auto* close = testsupport::ShownNamed(panel->gameObject(), "CloseBtn");
    ASSERT_TRUE(close);
    EXPECT_FALSE(engine::Input::Raycast(testsupport::CentreOf(close)).control) << "nothing but the block takes it";
    engine::Input::TapAt(testsupport::CentreOf(close));
    Frames(1);
    // The tap on the covered button must not have cut the roll short and brought the prizes
    // forward.
    EXPECT_FALSE(reward->canClaimReward);

    // Long enough for the roll to finish and pass its prizes to the reward popup, which is what
    // makes them claimable.
    Seconds(3.1);
    EXPECT_FALSE(m->isRolling);
    EXPECT_FALSE(panel->block->activeSelf());
    EXPECT_TRUE(reward->canClaimReward);
    // The gem line (2..5 rubies) and one prize of machine 1's table.
    ASSERT_EQ(reward->tmpItemIds.size(), 2u);
    EXPECT_EQ(reward->tmpItemIds[0].itemId(), 100500);
    EXPECT_GE(reward->tmpItemIds[0].itemQuantity(), 2);
    EXPECT_LE(reward->tmpItemIds[0].itemQuantity(), 5);
    EXPECT_NE(reward->tmpItemIds[1].itemId(), 100500);
    EXPECT_FALSE(reward->doublingOffered());
    // A save writes the ticket count as it stands in memory. Had the roll lowered it at the tap,
    // this save would record the spend while the prizes were still unclaimed.
    dc->SaveData();  // another save while the prizes wait (an energy refill, say)
    EXPECT_EQ(Saved().ticket1, 1) << "a kill before the claim costs nothing";
    ASSERT_TRUE(engine::Input::Tap(reward->claimBtn->Path()));  // as a person claims
    Frames(1);
    // The gem line is random but at least 2, so only the lower bound is fixed here. The exact
    // balance is compared with the save below.
    EXPECT_GE(dc->Ruby(), rubies + 2);
    EXPECT_EQ(dc->Ticket1(), 0);
    // Both checks read one decoded copy, which shows that the spent ticket and the new rubies are
    // in the same file.
    const GameData saved = Saved();
    EXPECT_EQ(saved.ticket1, 0) << "the spend and the prizes in one save";
    EXPECT_EQ(saved.ruby, dc->Ruby());
    EXPECT_FALSE(m->btnRoll->activeSelf());

    // Without tickets a roll spends nothing and starts nothing.
    m->Roll();  // not a tap: the roll button is hidden (above); the roll refuses on its own
    EXPECT_FALSE(m->isRolling);
    EXPECT_EQ(dc->Ticket1(), 0);
}

TEST_F(GachaPanelTest, NoRewardPopupNoRoll) {
    // Without this popup the prizes have nowhere to go, so the roll must refuse before it takes a
    // ticket. The fixture's `reward` pointer must not be used after this.
    engine::Destroy(reward->gameObject());
    Frames(1);
    // Five tickets at a cost of 1 rule out a shortage as the cause of the refusal.
    dc->SetTicket1(5);
    auto* panel = Open(CostOne());
    ASSERT_TRUE(testsupport::TapOn(panel->Machine(0)->btnRoll.get()));
    Frames(2);
    EXPECT_EQ(dc->Ticket1(), 5);
    EXPECT_FALSE(panel->Machine(0)->isRolling);
}

TEST_F(GachaPanelTest, PrizeListShowsEveryRowOfTheChosenMachine) {
    auto machines = GachaTables::BuiltIn();
    // `Open` takes the tables by value, so the local copy stays whole and serves as the expected
    // content below.
    auto* panel = Open(machines);
    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/Frame/InfoBtn"));
    Frames(2);
    GachaInfoPanel* info = panel->infoPanel.get();
    ASSERT_TRUE(info->gameObject()->activeSelf());
    EXPECT_EQ(info->contentRoot->childCount(), static_cast<int>(machines[0].rewards.size()));
    EXPECT_EQ(info->btnImage[0]->sprite, "gacha_tab_selected");
    auto* first = info->contentRoot->GetChild(0)->Find("Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(first->sprite, "icon_ruby");  // the gem row comes first in the table

    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/InfoPanel/Frame/Tab3"));
    Frames(3);
    // The count must match exactly, so rows of the first machine left behind by the tab change
    // would fail here.
    EXPECT_EQ(info->contentRoot->childCount(), static_cast<int>(machines[2].rewards.size()));
    EXPECT_EQ(info->btnImage[0]->sprite, "gacha_tab");
    EXPECT_EQ(info->btnImage[2]->sprite, "gacha_tab_selected");

    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/InfoPanel/Frame/CloseBtn"));
    // The panel is still closing right after the tap, so its hidden state is read half a second
    // later.
    Seconds(0.5);
    EXPECT_FALSE(info->gameObject()->activeSelf());
}

TEST_F(GachaPanelTest, VideoTicketsLandOneByOneAndAreSavedWithTheLast) {
    auto* panel = Open(GachaTables::BuiltIn());
    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/Frame/AdsBtn"));
    Frames(2);
    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/AdsPanel/Frame/WatchAd1Btn"));
    Frames(2);
    ASSERT_EQ(places, std::vector<std::string>{"ticket_ads"});
    WatchVideo(true);
    Frames(1);
    EXPECT_EQ(dc->Ticket1(), 0);  // in the air
    std::vector<int> counts, saved;
    // Steps frame by frame and records the balance only when it changes, with the count on disk at
    // that same moment. The two lists therefore run in parallel: a balance of 3 beside a saved 0
    // means the third ticket has landed but is not yet written.
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        if (counts.empty() || counts.back() != dc->Ticket1()) {
            counts.push_back(dc->Ticket1());
            saved.push_back(Saved().ticket1);
        }
    }
    // The first two icons leave in the same tween step; then one lands per frame, and the save
    // takes them when the last one is in.
    EXPECT_EQ(counts, (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(saved, (std::vector<int>{0, 0, 0, 4}));
    // This test keeps the built-in cost, so four tickets are shown against 30.
    EXPECT_EQ(panel->Machine(0)->txtRollCost->text, "<color=#3CB371>4</color>/30");

    // A video closed before its reward gives nothing.
    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/AdsPanel/Frame/WatchAd3Btn"));
    Frames(2);
    WatchVideo(false);
    // Tickets take time to land, so a zero read at once would prove nothing. Two seconds would
    // have let any that were sent arrive.
    Seconds(2);
    EXPECT_EQ(dc->Ticket3(), 0);
}

TEST_F(GachaPanelTest, PopupClosedBeforeEveryTicketLeftStillPaysAndSaves) {
    auto* panel = Open(GachaTables::BuiltIn());
    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/Frame/AdsBtn"));
    Frames(2);
    ASSERT_TRUE(engine::Input::Tap("Canvas/GachaPanel/AdsPanel/Frame/WatchAd1Btn"));
    Frames(2);
    WatchVideo(true);  // 4 tickets, one leaves per frame
    Frames(1);
    // The popup is destroyed one frame after the reward, while tickets are still to leave. The
    // payout must therefore not depend on the panel being alive.
    engine::Destroy(panel->gameObject());
    Seconds(2);
    // All four count: those already in the air and those that had not left. The save must hold
    // them too, or a restart would lose a reward that was earned.
    EXPECT_EQ(dc->Ticket1(), 4);
    EXPECT_EQ(Saved().ticket1, 4);
}

}  // namespace
