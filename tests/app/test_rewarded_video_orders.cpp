// A rewarded video watched in the whole game by tapping its button (the hub's free-ruby track),
// with the stand-in network reporting the reward before the video is hidden (normal), after it
// (late), or at the end of a video longer than the two minutes the game waits for a show to end
// (long; the headless run steps its own clock, so no real minutes pass): the reward is paid once
// each way, it is in the save as soon as it is claimed, and the track opens again and takes taps.
#include "ads/mediation/BaseMaxAdsController.h"
#include "core/DataController.h"
#include "engine/Time.h"
#include "platform/AdCard.h"
#include "engine/Files.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/app/ScreenStates.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using testsupport::RoadStep;
using testsupport::ScreenState;
using testsupport::ScreenStates;
namespace fs = std::filesystem;

// What the track's steps pay, as the save holds it: gold, rubies, boosters.
using Holdings = std::array<int, 3>;
std::optional<Holdings> Saved(const fs::path& dir) {
    auto bytes = engine::Files::ReadAll(dir / "data.dat");
    auto g = bytes ? jambry::DataController::DecodeSave(*bytes) : std::nullopt;
    if (!g) return std::nullopt;
    Holdings h{g->gold, g->ruby, 0};
    for (const auto& i : g->itemStates) h[2] += i.quantity;
    return h;
}

struct Watched {
    std::optional<Holdings> before, whileRunning, after;
    double videoSeconds = 0;  // of the game's clock, with the video's card on the screen
};
// A video of the free-ruby track watched and its reward claimed, with the network in that mode:
// the save before, read from the disk while the game still runs, and after it quit.
Watched WatchAVideo(const std::string& ads) {
    testsupport::TempDir root;
    const fs::path dir = root.path() / "save";
    ScreenState s{.name = "free-ruby track watched, ads " + ads,
                  .road = {{RoadStep::Kind::Tap, "CloseBtn", "DailyRewardPanel"},
                           {RoadStep::Kind::Tap, "FreeRubyBtn", ""},
                           {RoadStep::Kind::Tap, "WatchBtn", "AdsRewardPopup"},
                           {RoadStep::Kind::Tap, "ClaimBtn", "RewardPopup"},
                           {RoadStep::Kind::Tap, "CloseBtn", "AdsRewardPopup"}},  // the track, opened again
                  .ads = ads,
                  .settle = 120};
    Watched w;
    EXPECT_EQ(ScreenStates::MakePlayer(s, dir), "");
    w.before = Saved(dir);
    testsupport::FollowOptions how;
    how.everyFrame = [&](size_t) {
        if (engine::FindObjectOfType<platform::AdCard>()) w.videoSeconds += engine::Time::unscaledDeltaTime();
    };
    EXPECT_EQ(ScreenStates::Follow(s, dir, [&] { w.whileRunning = Saved(dir); }, how), "");
    w.after = Saved(dir);
    return w;
}

TEST(RewardedVideoOrders, TheTracksRewardIsPaidOnceAndSavedWhetherTheNetworkReportsItBeforeOrAfterHidden) {
    const Watched normal = WatchAVideo("normal");
    ASSERT_TRUE(normal.before && normal.whileRunning);
    EXPECT_NE(normal.whileRunning, normal.before) << "the reward is in the save while the game runs";
    EXPECT_EQ(normal.after, normal.whileRunning) << "paid once";
    const Watched late = WatchAVideo("late");
    EXPECT_EQ(late.before, normal.before);
    EXPECT_EQ(late.whileRunning, normal.whileRunning) << "a reward reported after the video was hidden is paid the same";
    EXPECT_EQ(late.after, normal.whileRunning) << "paid once";
    // The video ends 5 s after the game stopped waiting for it, within the grace a late reward
    // has: it is paid, once.
    const Watched longer = WatchAVideo("long");
    EXPECT_GT(longer.videoSeconds, jambry::BaseMaxAdsController::kShowTimeout) << "the video outlasted the wait";
    EXPECT_EQ(longer.before, normal.before);
    EXPECT_EQ(longer.whileRunning, normal.whileRunning) << "a video longer than the wait is paid the same";
    EXPECT_EQ(longer.after, normal.whileRunning) << "paid once";
}

}  // namespace
