// Currencies, experience, energy and timers.
#include "tests/core/DataFixture.h"

#include "core/IMessageHandle.h"
#include "core/ItemType.h"

#include <gtest/gtest.h>

#include <limits>

using namespace jambry;

namespace {

// Checks the arithmetic and the side effects of the player's balances: experience, energy,
// tickets, gold, rubies, the piggy bank and the timers. The tests start from what LoadFresh sets
// up, often plant raw values in dc->gameData to get round the setters, then call the
// DataController method in question and read the result back. Side effects are looked for where
// they land: the save file, PlayerPrefs, the message bus or onDataChange. Time is moved with
// AdvanceClock, so stamps can be compared directly with NowUtc.
class Currency : public coretest::DataTest {
protected:
    void SetUp() override { LoadFresh(); }
};

struct CurrencyRecorder : IMessageHandle {
    std::vector<int> values;
    void Handle(const Message& m) override {
        // std::get throws when the first value is not an int, so this recorder suits only messages
        // whose payload opens with one; a message without a payload is passed over.
        if (m.data && !m.data->empty()) values.push_back(std::get<int>(m.data->front()));
    }
};

}  // namespace

TEST_F(Currency, PlayerLevelFromExperience) {
    struct Row {
        int xp, level, toGo, gained;
    };
    // Rows sit on both sides of each threshold. Level 1 takes 350 and level 2 takes 360, so 709 is
    // the last point of level 2 (709 - 350 = 359 gained) and 710 opens level 3. From level 10 the
    // step jumps to 2051: 3510 + 2051 = 5561. Negative experience stays at level 1 and is reported
    // as it is.
    std::vector<Row> rows{{0, 1, 350, 0},       {349, 1, 350, 349},   {350, 2, 360, 0},
                          {709, 2, 360, 359},   {710, 3, 370, 0},     {3509, 9, 430, 429},
                          {3510, 10, 2051, 0},  {5560, 10, 2051, 2050}, {5561, 11, 2166, 0},
                          {-5, 1, 350, -5}};
    for (const auto& r : rows) {
        dc->gameData.xp = r.xp;
        EXPECT_EQ(dc->Level(), r.level) << r.xp;
        EXPECT_EQ(dc->GetLevelUpExperience(), r.toGo) << r.xp;
        EXPECT_EQ(dc->GetRemainExperience(), r.gained) << r.xp;
    }
}

TEST_F(Currency, EnergySetterClampsRestampsAndSaves) {
    struct Row {
        int stored, set, stores;
        bool restamps;
    };
    // The stamp moves only when the stored energy leaves or reaches the maximum of 5: 5 to 4 and 3
    // to 7 (clamped to 5) restamp, while 4 to 3, 3 to 0 and 5 to 5 keep the old stamp.
    std::vector<Row> rows{{5, 4, 4, true}, {4, 3, 3, false}, {3, 7, 5, true}, {3, -2, 0, false}, {5, 5, 5, false}};
    for (const auto& r : rows) {
        dc->gameData.energy = r.stored;
        dc->gameData.energyTimeStamp = 1.0;
        // Removing the save first makes the later Exists check prove that this very call wrote it,
        // even in the row that changes nothing.
        engine::Files::Remove(SavePath());
        dc->SetEnergy(r.set);
        EXPECT_EQ(dc->Energy(), r.stores) << r.stored << "->" << r.set;
        EXPECT_EQ(dc->gameData.energyTimeStamp != 1.0, r.restamps) << r.stored << "->" << r.set;
        EXPECT_TRUE(engine::Files::Exists(SavePath()));
    }
    // With the maximum raised to 8, the step from 8 to 7 is the one that restamps. Two increases
    // from 7 then stop at 8.
    engine::PlayerPrefs::SetInt("MAX_ENERGY", 8);
    dc->gameData.energy = 8;
    dc->SetEnergy(7);
    EXPECT_DOUBLE_EQ(dc->gameData.energyTimeStamp, DataController::NowUtc());
    dc->IncreaseOneEnergy();
    dc->IncreaseOneEnergy();
    EXPECT_EQ(dc->Energy(), 8);
}

TEST_F(Currency, TicketsByKind) {
    dc->gameData.ticket2 = 2;
    // A refused spend must leave the stock whole: 3 asked of 2 takes nothing.
    EXPECT_FALSE(dc->SpendTicket(100800, 3));
    EXPECT_EQ(dc->Ticket2(), 2);
    EXPECT_TRUE(dc->SpendTicket(100800, 2));
    EXPECT_EQ(dc->Ticket2(), 0);
    dc->AddTicket(100600, 5);
    dc->AddTicket(100900, 4);
    // The 5 added under 100600 reach neither of these two counters, and the third holds just the 4
    // of 100900.
    EXPECT_EQ(dc->Ticket1() + dc->Ticket2(), 0);
    EXPECT_EQ(dc->Ticket3(), 4);
    EXPECT_TRUE(dc->CanSpendTicket(100900, 4));
    // Even a price of 0 is refused for this kind, so the answer does not rest on the amount alone.
    EXPECT_FALSE(dc->CanSpendTicket(100500, 0));
}

TEST_F(Currency, UnlimitedEnergyAddsRunsOutAndStartsAfreshAfterExpiry) {
    double start = DataController::NowUtc();
    dc->AddUnlimitedEnergy(30);
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 1800);
    EXPECT_DOUBLE_EQ(dc->UnlimitedEnergyTimeStamp(), start);
    // Minutes are added to a running period as seconds, 1800 + 1800 = 3600, and the start stays
    // put; moving it as well would give away the time already elapsed.
    dc->AddUnlimitedEnergy(30);
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 3600);
    EXPECT_DOUBLE_EQ(dc->UnlimitedEnergyTimeStamp(), start);
    AdvanceClock(3599);
    EXPECT_TRUE(dc->IsUnlimitedEnergy());
    // The end is exclusive: at 3599 seconds the period still runs, at 3600 it is over.
    AdvanceClock(1);
    EXPECT_FALSE(dc->IsUnlimitedEnergy());

    AdvanceClock(7200);  // long expired, the countdown display never ran
    dc->AddUnlimitedEnergy(10);
    // The expired 3600 seconds are not carried over: the result is 10 * 60 = 600, counted from
    // now.
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 600);
    EXPECT_DOUBLE_EQ(dc->UnlimitedEnergyTimeStamp(), DataController::NowUtc());
    EXPECT_TRUE(dc->IsUnlimitedEnergy());

    dc->SetUnlimitedEnergyTimeStamp(DataController::NowUtc() + 100);  // clock set back
    EXPECT_TRUE(dc->IsUnlimitedEnergy());
    dc->SetUnlimitedEnergyDuration(-4);
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 0);
}

TEST_F(Currency, GoldSendsTheChangeFeedsEarnedGoldAndNotifies) {
    CurrencyRecorder rec;
    bus->AddSubcriber(CookingMessageType::OnCoinChange, &rec);
    int notified = 0;
    dc->onDataChange.Add([&] { ++notified; });
    engine::PlayerPrefs::SetInt("OldGold", 0);
    dc->gameData.gold = 0;
    dc->SetGold(500);
    dc->SetGold(300);
    dc->SetGold(450);
    // The message carries the signed change, not the new balance: 0 to 500, 500 to 300, 300 to
    // 450.
    EXPECT_EQ(rec.values, (std::vector<int>{500, -200, 150}));
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("OldGold"), 450);
    auto* earned = achievements->GetAchivementData(AchivementID::Achivement_16);
    ASSERT_TRUE(earned);
    // Only the rises count as earned, 500 + 150 = 650; the drop of 200 is not subtracted.
    EXPECT_EQ(earned->CurrentValue, 650);
    // The bus was given a pointer to a local object, so it has to be dropped before rec goes out
    // of scope.
    bus->RemoveSubcriber(CookingMessageType::OnCoinChange, &rec);
}

TEST_F(Currency, ExperienceSavesAfterNotifying) {
    // Starts as true so that a callback that never runs fails the test too.
    bool savedBeforeNotify = true;
    dc->onDataChange.Add([&] {
        auto g = DataController::DecodeSave(engine::Files::ReadAll(SavePath()).value_or(""));
        savedBeforeNotify = g && g->xp == 77;
    });
    dc->SetExperience(77);
    EXPECT_FALSE(savedBeforeNotify);
    auto g = DataController::DecodeSave(engine::Files::ReadAll(SavePath()).value_or(""));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->xp, 77);
}

TEST_F(Currency, PiggyBankCapacityAndLevels) {
    dc->gameData.pbLevel = 3;
    // The bank holds 340 at level 3, so a larger amount is cut to the capacity and the bank counts
    // as full.
    dc->SetPbRuby(500);
    EXPECT_EQ(dc->PbRuby(), 340);
    EXPECT_TRUE(dc->IsFullPB());
    dc->gameData.pbLevel = 9;
    EXPECT_EQ(dc->PbLevel(), 8);
    EXPECT_EQ(dc->CurrentPbStorage(), 15000);
    EXPECT_EQ(dc->gameData.pbLevel, 9) << "the getter doesn't store the clamp";
    dc->gameData.pbLevel = 0;
    EXPECT_EQ(dc->CurrentPbStorage(), 100);
    // Unlike a level that is too high, a level of 0 is corrected in the record itself when the
    // capacity is read.
    EXPECT_EQ(dc->gameData.pbLevel, 1);
    dc->gameData.pbLevel = -3;
    EXPECT_EQ(dc->CurrentPbStorage(), 100);
    dc->SetPbLevel(12);
    EXPECT_EQ(dc->gameData.pbLevel, 8);
    dc->SetPbRuby(-1);
    EXPECT_EQ(dc->PbRuby(), 0);
}

TEST_F(Currency, IceCreamTimerStartsOnFirstRead) {
    dc->gameData.IceCreamTimeStamp = 0;
    dc->gameData.IceCreamTimeDuration = 5;
    // A zero stamp marks a timer that has not started, so the stored 5 is ignored and the first
    // read begins a full 1800 seconds from now.
    EXPECT_EQ(dc->IceCreamDuration(), 1800);
    EXPECT_DOUBLE_EQ(dc->IceCreamTimeStamp(), DataController::NowUtc());
    dc->SetIceCreamDuration(-1);
    EXPECT_EQ(dc->IceCreamDuration(), 0);
}

TEST_F(Currency, TimeBase) {
    // Seconds are counted from 1 January 2000, not 1970: one day and one second make 86401.
    EXPECT_DOUBLE_EQ(DataController::ConvertToUnixTime(engine::DateTime::FromYmd(2000, 1, 2, 0, 0, 1)), 86401.0);
    EXPECT_EQ(DataController::ConvertFromUnixTime(86401.0), engine::DateTime::FromYmd(2000, 1, 2, 0, 0, 1));
    EXPECT_EQ(DataController::GetDays(200000.0f), 2);
    // Hours are the whole total, not the rest after the days: 200000 / 3600 = 55. Minutes and
    // seconds are remainders: 200000 - 198000 = 2000, which is 33 minutes and 20 seconds.
    EXPECT_EQ(DataController::GetHours(200000.0f), 55);
    EXPECT_EQ(DataController::GetMinutes(200000.0f), 33);
    EXPECT_EQ(DataController::GetSeconds(200000.0f), 20);
    // Converting an infinite float to int is undefined in C++, so the helper has to catch it
    // first.
    EXPECT_EQ(DataController::GetHours(std::numeric_limits<float>::infinity()), 0);
}

TEST_F(Currency, RubyToolsAndTestUsers) {
    dc->gameData.ruby = 150;
    dc->RemoveRuby();
    EXPECT_EQ(dc->Ruby(), 0);
    dc->CheatRuby();
    EXPECT_EQ(dc->Ruby(), 200);
    EXPECT_FALSE(dc->IsTestUser());
    dc->deviceIdData.deviceId = {deviceId};
    EXPECT_TRUE(dc->IsTestUser());
    // A listed device gets a fixed key total, with no level won here.
    EXPECT_EQ(dc->GetTotalKeyGranted(), 385);
    // The blanks around the digit check that the remote text is trimmed or skipped over before it
    // is read as a number.
    remote["showshopfull"] = " 1 ";
    dc->LoadABTestShop();
    EXPECT_EQ(dc->isShopGamePlay, 1);
}
