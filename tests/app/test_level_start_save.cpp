// A level started from the restaurant's map in the whole game, on a slow disk: the save that spends
// the energy is written by the file writer thread, off the frame of the tap, and the level's scene
// opens only once that save is on disk. At every frame from the tap on, the test reads the data
// folder as a kill at that moment would leave it: once the level is open, the energy it cost is
// spent there.
#include "core/DataController.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "kitchen/GameController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/app/ScreenStates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

using testsupport::RoadStep;
using testsupport::ScreenState;
using testsupport::ScreenStates;
namespace fs = std::filesystem;

// The energy of the save as the disk holds it now: read straight from the file, not through
// engine::Files, which would wait for the queued write first.
std::optional<int> EnergyOnDisk(const fs::path& dir) {
    std::ifstream in(dir / "data.dat", std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto g = jambry::DataController::DecodeSave(bytes);
    return g ? std::optional<int>(g->energy) : std::nullopt;
}

TEST(LevelStartSave, TheLevelOpensOnlyOnceTheEnergyItCostIsOnDisk) {
    testsupport::TempDir root;
    const fs::path dir = root.path() / "save";
    constexpr int kEnergy = 3;
    constexpr size_t kPlayStep = 2;
    ScreenState s{.name = "level started on a slow disk",
                  .road = {{RoadStep::Kind::Tap, "CloseBtn", "DailyRewardPanel"},
                           {RoadStep::Kind::Tap, "Restaurant1", "ZoneCanvas"},
                           {RoadStep::Kind::Tap, "PlayBtn", "LevelMapPanel"}},
                  .shows = "GoalsCard",
                  .tune = [](jambry::GameData& g) {
                      g.energy = kEnergy;
                      g.unlimitedEnergyTime = 0;
                  },
                  .settle = 30};
    ASSERT_EQ(ScreenStates::MakePlayer(s, dir), "");
    ASSERT_EQ(EnergyOnDisk(dir), kEnergy);

    int framesOpen = 0, openUnspent = 0, otherEnergy = 0;
    testsupport::FollowOptions how;
    how.everyFrame = [&](size_t step) {
        if (step < kPlayStep) return;
        const auto energy = EnergyOnDisk(dir);
        if (energy != kEnergy && energy != kEnergy - 1) ++otherEnergy;
        if (!engine::FindObjectOfType<jambry::GameController>()) return;
        ++framesOpen;
        if (energy != kEnergy - 1) ++openUnspent;
    };
    engine::Files::DelayQueuedWrites(150);
    const std::string why = ScreenStates::Follow(s, dir, {}, how);
    engine::Files::DelayQueuedWrites(0);
    EXPECT_EQ(why, "");
    EXPECT_GT(framesOpen, 0) << "the level opened";
    EXPECT_EQ(openUnspent, 0) << "frames with the level open and its energy not yet spent on disk";
    EXPECT_EQ(otherEnergy, 0) << "frames with neither the energy held nor one spent on disk";
    EXPECT_EQ(EnergyOnDisk(dir), kEnergy - 1);
}

}  // namespace
