// The difficulty curve of the built-in levels as the tap-only player meets it: it plays well but
// not perfectly, so it wins the opening levels of every restaurant at their first round, loses some
// of the closing levels, and loses more of their third rounds than of their first. One restaurant
// per test, so the restaurants run side by side.
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Scene.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/WinPanelController.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <sstream>
#include <string>
#include <vector>

using namespace jambry;

namespace {

class DifficultyCurve : public scenetest::SceneTest, public ::testing::WithParamInterface<int> {
protected:
    // Plays level (chapter, id) at the round that follows `wins` wins; true when it was won.
    bool Won(int chapter, int id, int wins) {
        dc->SetLevelState(chapter, id, wins);
        if (!Open(chapter, id)) return false;
        testsupport::AutoPlayer player;  // declines every continue offer
        if (!player.PlayLevel(world(), 900)) {
            ADD_FAILURE() << chapter << "-" << id << " round " << wins + 1 << " did not end";
            return false;
        }
        auto* g = engine::FindObjectOfType<GameController>();
        auto* win = g ? g->winPanel.get() : nullptr;
        return win && win->gameObject()->activeSelf();
    }
    // The regular levels (no scripted first play) among the first or the last `count` of the restaurant.
    std::vector<int> Sample(int chapter, bool last, int count) {
        const int n = dc->GetTotalLevelsPerRestaurant(chapter);
        std::vector<int> out;
        for (int k = 0; static_cast<int>(out.size()) < count && k < n; ++k) {
            const int id = last ? n - k : 2 + k;
            std::string error;
            dc->SetLevelState(chapter, id, 0);
            auto scene = RestaurantScenes::PrepareLevel(chapter, id, &error);
            if (scene && *scene == "Restaurant" + std::to_string(chapter)) out.push_back(id);
        }
        return out;
    }
};

TEST_P(DifficultyCurve, WinsFallAcrossTheRestaurantAndWithEachRound) {
    const int chapter = GetParam();
    // A player far along: every booster and continue of the restaurant's levels is open, no free
    // continue is left, and no first-time explanation stops the play.
    for (int c = 1; c < chapter; ++c)
        for (int id = 1; id <= dc->GetTotalLevelsPerRestaurant(c); ++id) dc->SetLevelState(c, id, 3);
    for (int item : {100100, 100200, 100300}) dc->ClaimFree(item);
    const auto first = Sample(chapter, false, 4), last = Sample(chapter, true, 6);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(last.size(), 6u);
    int firstWins = 0, lastWins = 0, lastThirdWins = 0;
    std::ostringstream seen;
    for (int id : first) {
        const bool w = Won(chapter, id, 0);
        firstWins += w;
        seen << " " << id << (w ? "W" : "L");
    }
    seen << " |";
    for (int id : last) {
        const bool w1 = Won(chapter, id, 0), w3 = Won(chapter, id, 2);
        lastWins += w1;
        lastThirdWins += w3;
        seen << " " << id << (w1 ? "W" : "L") << (w3 ? "W" : "L");
    }
    SCOPED_TRACE("opening levels | closing levels, first and third round:" + seen.str());
    EXPECT_EQ(firstWins, 4) << "the opening levels are won at first play";
    EXPECT_LT(lastWins, static_cast<int>(last.size())) << "some closing level is lost at first play";
    EXPECT_GT(lastWins, 0) << "the closing levels can be won";
    EXPECT_LT(lastThirdWins, lastWins) << "third rounds are lost more often";
}

std::string Restaurant(const ::testing::TestParamInfo<int>& info) { return "Restaurant" + std::to_string(info.param); }

std::vector<int> Restaurants() {
    std::vector<int> all;
    for (int chapter = 1; chapter <= 14; ++chapter) all.push_back(chapter);
    // Under the sanitizer, a third of them: the level tests play every restaurant's stations there.
    return testsupport::SanitizerShare(std::move(all), 0, 3);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, DifficultyCurve, ::testing::ValuesIn(Restaurants()), Restaurant);

}  // namespace
