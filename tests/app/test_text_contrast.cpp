// Every text a person reads stands out from what is behind it: in each screen state, drawn by the
// window back end (SDL's offscreen driver), the contrast of each visible text with the pixels behind
// its letters reaches 4.5:1 (3:1 for large text).
#include "engine/render/SdlBackend.h"
#include "tests/app/TextContrast.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// A screen state: reached from the hub of a player who won restaurant 1's first levels, by taps.
struct ScreenState {
    const char* name;
    int levelsWon;                       // of restaurant 1
    std::vector<const char*> taps;       // in order, a second apart
    const char* shows = nullptr;         // a part of the path of a text the state shows
};

const ScreenState kStates[] = {
    {"hub", 5, {}, "Canvas/Hud"},
    {"settings", 5, {"Canvas/Hud/SideMenu/SandwichBtn", "Canvas/Hud/SideMenu/Items/SettingBtn"}, "SettingPanel"},
    {"side menu", 5, {"Canvas/Hud/SideMenu/SandwichBtn"}, nullptr},
    {"restaurant 1", 2, {"Canvas/ZoneCanvas/Zone0/Content/Restaurant1"}, "LevelMapPanel"},
    {"restaurant 1 and its booster tutorial", 5, {"Canvas/ZoneCanvas/Zone0/Content/Restaurant1"}, "ItemBuyTutorial"},
};

class TextContrastTest : public hubtest::HubTest, public ::testing::WithParamInterface<size_t> {
protected:
    TextContrastTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend_ = std::move(engine::SdlBackend::Open(1.0f).backend);  // 540 x 960
        if (backend_) world().AddSystem(engine::FramePhase::Render, backend_.get());
    }
    ~TextContrastTest() override {
        if (backend_) world().RemoveSystem(backend_.get());
        backend_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<engine::SdlBackend> backend_;
};

}  // namespace

TEST_P(TextContrastTest, EveryTextStandsOutFromWhatIsBehindIt) {
    if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    const ScreenState& state = kStates[GetParam()];
    SCOPED_TRACE(state.name);
    dc->GetTutorialData().push_back(202);  // no restaurant tutorial over the hub
    Finish(1, state.levelsWon);
    OpenHub(3.0);
    for (const char* path : state.taps) {
        ASSERT_TRUE(Tap(path)) << path;
        Seconds(1.0);
    }
    Seconds(1.0);
    const auto texts = apptest::MeasureTexts(*backend_, [this] { Frames(1); }, data.path());
    EXPECT_FALSE(texts.empty()) << "no text measured";
    if (state.shows) {
        bool seen = false;
        for (const auto& t : texts) seen = seen || t.path.find(state.shows) != std::string::npos;
        EXPECT_TRUE(seen) << "no text of " << state.shows << " measured";
    }
    for (const auto& t : texts)
        EXPECT_TRUE(t.ok()) << t.path << " \"" << t.text << "\" (" << t.fontSize << "): " << t.ratio << ":1, needs "
                            << t.required << " (ink " << t.ink.r << "," << t.ink.g << "," << t.ink.b << " on "
                            << t.behind.r << "," << t.behind.g << "," << t.behind.b << ")";
}

INSTANTIATE_TEST_SUITE_P(States, TextContrastTest, ::testing::Range<size_t>(0, std::size(kStates)),
                         [](const auto& info) {
                             std::string n = kStates[info.param].name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });
