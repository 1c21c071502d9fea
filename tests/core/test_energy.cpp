// The hub's energy counter: units regenerated while away, the once-a-second step, the displays.
#include "core/EnergyController.h"
#include "engine/Localization.h"
#include "engine/Preferences.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using jambry::DataController;
using jambry::EnergyController;

class EnergyTest : public coretest::DataTest {
protected:
    EnergyTest() { LoadFresh(); }

    // A counter with its texts and icon, started (one frame).
    EnergyController* Open() {
        hub = engine::GameObject::Create("Hub");
        energy = hub->AddComponent<EnergyController>();
        // The texts, icon and button are hooked up before the first frame runs, because the
        // counter starts in that frame and uses them.
        energy->energyCount = engine::GameObject::Create("Count", hub)->AddComponent<engine::Text>();
        energy->timeCountDown = engine::GameObject::Create("CountDown", hub)->AddComponent<engine::Text>();
        energy->energyIcon = engine::GameObject::Create("Icon", hub)->AddComponent<engine::Image>();
        energy->buyEnergyBtn = engine::GameObject::Create("Buy", hub);
        Frames(2);
        return energy;
    }
    // Leaves hub and energy pointing at destroyed objects, so Open must run again before CountDown
    // or any other use of them.
    void Close() {
        engine::Destroy(hub);
        Frames(1);
    }
    // The stamp is given as an age in seconds: 600 means ten minutes ago, and a negative age puts
    // it in the future. The units go straight into the record, so values beyond the maximum can be
    // set up.
    void SetEnergy(int units, double stampAgo) {
        dc->gameData.energy = units;
        dc->SetEnergyTimeStamp(DataController::NowUtc() - stampAgo);
    }
    std::string CountDown() const { return energy->timeCountDown->text; }

    engine::GameObject* hub = nullptr;
    EnergyController* energy = nullptr;
};

TEST_F(EnergyTest, OpeningAddsTheWholePeriodsSinceTheStamp) {
    struct Case {
        const char* what;
        int energy;
        double stampAgo;
        int expected;
        bool buyShown;
    } cases[] = {
        {"65 minutes away", 2, 65 * 60, 4, false},
        {"10 hours away, capped", 0, 10 * 3600, 5, false},
        {"stamp in the future", 0, -3600, 0, true},
        {"29 minutes away", 1, 29 * 60, 1, false},
        // A damaged value far above the maximum with an old stamp: capped, no overflow.
        {"int max, a day away", std::numeric_limits<int>::max(), 24 * 3600, 5, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        SetEnergy(k.energy, k.stampAgo);
        Open();
        EXPECT_EQ(dc->Energy(), k.expected);
        EXPECT_EQ(energy->energyCount->text, std::to_string(k.expected));
        EXPECT_EQ(energy->buyEnergyBtn->activeSelf(), k.buyShown);
        // Read from the file, because the units granted on opening must be saved at once and not
        // just held in memory.
        EXPECT_EQ(DataController::DecodeSave(*engine::Files::ReadAll(SavePath()))->energy, k.expected);
        Close();
    }
}

TEST_F(EnergyTest, EachPeriodIsGrantedOnceOverHoursAndAcrossReopening) {
    SetEnergy(0, 0);
    double start = DataController::NowUtc();
    Open();
    // Three hours of clock time, one minute per real second of the step.
    std::vector<int> seen;
    for (int minute = 1; minute <= 180; ++minute) {
        AdvanceClock(60);
        Seconds(1);
        seen.push_back(dc->Energy());
        if (minute == 75) {
            // The hub closes and opens again meanwhile: nothing is granted twice.
            Close();
            Open();
            EXPECT_EQ(dc->Energy(), 2);
        }
    }
    // One unit per full 30 minutes, never early, never twice, until the maximum.
    for (int minute = 1; minute <= 180; ++minute) {
        int expected = std::min(5, minute / 30);
        int got = seen[static_cast<size_t>(minute - 1)];
        // Exactly on a boundary the step may come one round late, so minute 30 may show 0 or 1.
        // Minute 31 must show 1.
        EXPECT_TRUE(got == expected || (minute % 30 == 0 && got == expected - 1)) << "minute " << minute;
    }
    EXPECT_EQ(dc->Energy(), 5);
    // At the maximum the stamp restarted, so spending one starts a fresh period.
    EXPECT_GE(dc->EnergyTimeStamp(), start + 150 * 60);
    EXPECT_EQ(CountDown(), engine::Localization::Get("energy_full"));
}

TEST_F(EnergyTest, CountDownAndUnlimitedEnergyDisplay) {
    SetEnergy(3, 10 * 60);
    Open();
    // Ten of the thirty minutes have passed, which leaves 1200 seconds.
    EXPECT_EQ(CountDown(), "20:00");
    EXPECT_TRUE(energy->energyCount->gameObject()->activeSelf());

    dc->SetUnlimitedEnergyDuration(3725);
    dc->SetUnlimitedEnergyTimeStamp(DataController::NowUtc());
    Seconds(1);
    // 3725 seconds are 62 minutes and 5 seconds; the minutes don't roll over into hours.
    EXPECT_EQ(CountDown(), "62:05");
    EXPECT_EQ(energy->energyIcon->sprite, energy->imageEneryIcons[1]);
    EXPECT_FALSE(energy->energyCount->gameObject()->activeSelf());

    // Moves the clock by exactly the bought duration, so zero time remaining must already count as
    // over.
    AdvanceClock(3725);
    Seconds(3);
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 0);
    EXPECT_EQ(energy->energyIcon->sprite, energy->imageEneryIcons[0]);
    EXPECT_TRUE(energy->energyCount->gameObject()->activeSelf());
}

TEST_F(EnergyTest, ClockSetBackRestartsThePeriodFromNow) {
    SetEnergy(1, 0);
    Open();
    // The stamp now lies two hours ahead. If it were kept, the next unit would take two and a half
    // hours instead of one period.
    AdvanceClock(-7200);
    Seconds(1);
    EXPECT_DOUBLE_EQ(dc->EnergyTimeStamp(), DataController::NowUtc());
    // One second more than a full period, counted from the restarted stamp, which takes the energy
    // from 1 to 2.
    AdvanceClock(1801);
    Seconds(1);
    EXPECT_EQ(dc->Energy(), 2);
}

TEST(EnergyFormat, MinutesAndSeconds) {
    EXPECT_EQ(EnergyController::FormatMinutes(3725), "62:05");
    // Minutes are padded to two digits but not cut to two, and a negative time shows as zero.
    EXPECT_EQ(EnergyController::FormatMinutes(6000 * 60 + 9), "6000:09");
    EXPECT_EQ(EnergyController::FormatMinutes(-4), "00:00");
}

}  // namespace
