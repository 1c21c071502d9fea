// Every text a person reads stands out from what is behind it: in each screen state of the game
// (the tap audit's table, and a few more screens only a reader needs), drawn by the window back end
// (SDL's offscreen driver), the contrast of each visible text with the pixels behind its letters
// reaches 4.5:1 (3:1 for large text).
#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/render/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "tests/app/TextContrast.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/app/ScreenStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::RoadStep;
using testsupport::ScreenState;
using testsupport::ScreenStates;

RoadStep Tap(std::string name, std::string under = "") { return {RoadStep::Kind::Tap, std::move(name), std::move(under)}; }
RoadStep Back(std::string name) { return {RoadStep::Kind::Back, std::move(name), ""}; }

// Screens the tap audit does not visit but a person reads.
std::vector<ScreenState> ReaderStates() {
    const RoadStep closeDaily = Tap("CloseBtn", "DailyRewardPanel");
    const RoadStep openCafe = Tap("Restaurant1", "ZoneCanvas");
    const auto boosterTutorial = [](jambry::GameData& g) {
        auto& t = g.completedTutorials;
        t.erase(std::remove(t.begin(), t.end(), 100001), t.end());
    };
    // Restaurant 1 played only up to level 3: its upgrade tabs still closed.
    const auto early = [](jambry::GameData& g) {
        for (int id = 4; id <= 12; ++id) g.SetLevelState(1, id, 0);
    };
    // No ruby, the first booster's free portion taken: buying it offers the ruby packs.
    const auto noRubies = [](jambry::GameData& g) {
        g.ruby = 0;
        g.ClaimFree(100000);
    };
    // The ruby upgrade offer was just closed: the free gold is offered on leaving the restaurant.
    const auto upgradeClosed = [](engine::Json& p, double) { p["ints"]["close_ruby_upgrade"] = 1; };
    const auto noGold = [](jambry::GameData& g) { g.gold = 10; };
    const auto truck = [](jambry::GameData& g) {
        for (int id = 1; id <= 3; ++id) g.SetLevelState(2, id, 3);
        g.completedTutorials.push_back(102003);
    };
    return {
        {.name = "booster tutorial", .road = {closeDaily, openCafe}, .shows = "ItemBuyTutorial", .tune = boosterTutorial},
        {.name = "leave the game", .road = {closeDaily, Back("Hud")}, .shows = "QuitPanel", .front = "QuitPanel"},
        {.name = "upgrade tabs locked", .road = {openCafe, Tap("MachineBtn", "TabBar")}, .shows = "Message", .showsUnder = "ItemMessagePanel", .tune = early},
        {.name = "islands", .road = {closeDaily, Tap("ZoneBtn")}, .shows = "RootZone"},
        {.name = "booster ruby packs", .road = {closeDaily, openCafe, Tap("Booster0", "Boosters"), Tap("BuyBtn", "BuyItemPanel")}, .shows = "GamePlayBuyRuby", .tune = noRubies},
        {.name = "shop rubies", .road = {closeDaily, Tap("ShopIcon"), Tap("RubiesTab")}, .shows = "TabArea", .showsUnder = "ShopPanel"},
        {.name = "free rubies", .road = {closeDaily, Tap("FreeRubyBtn")}, .shows = "AdsRewardPopup"},
        {.name = "not enough gold", .road = {closeDaily, openCafe, Tap("MachineBtn", "TabBar"), Tap("UpgradeBtn", "MachineUpgrade")}, .shows = "UpgradeWithRubyPanel", .tune = noGold},
        {.name = "free gold", .road = {closeDaily, openCafe, Tap("CloseBtn", "DetailPanel")}, .shows = "FreeCoinPanel", .tunePrefs = upgradeClosed},
        {.name = "free gold reward", .road = {closeDaily, openCafe, Tap("CloseBtn", "DetailPanel"), Tap("VideoRewardBtn", "FreeCoinPanel")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .tunePrefs = upgradeClosed},
        {.name = "ice-cream truck", .road = {closeDaily, Tap("Car", "IceCreamTruck")}, .shows = "IceCreamPanel0", .tune = truck},
    };
}

// Under the sanitizer, every other state (the cut-text check draws the rest).
std::vector<ScreenState> AllStates() {
    std::vector<ScreenState> all = ScreenStates::All();
    for (auto& s : ReaderStates()) all.push_back(std::move(s));
    return testsupport::SanitizerShare(std::move(all), 0, 2);
}

class TextContrastScreens : public ::testing::TestWithParam<ScreenState> {};

std::string Describe(const apptest::TextContrast& t) {
    std::ostringstream o;
    o << t.path << " \"" << t.text << "\" (" << t.fontSize << "): " << t.ratio << ":1, needs " << t.required << " (coloured "
      << t.color.r << "," << t.color.g << "," << t.color.b << ", shows "
      << t.ink.r << "," << t.ink.g << "," << t.ink.b << " on " << t.behind.r << "," << t.behind.g << "," << t.behind.b
      << " of " << t.under << ")" << (t.unseen ? ", no letter shows" : "");
    return o.str();
}

}  // namespace

TEST_P(TextContrastScreens, EveryTextStandsOutFromWhatIsBehindIt) {
    const ScreenState& s = GetParam();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend = std::move(engine::SdlBackend::Open(1.0f).backend);  // 540 x 960
    unsetenv("SDL_VIDEODRIVER");
    if (!backend) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    testsupport::TempDir captures;
    std::vector<apptest::TextContrast> texts;
    const std::string why = ScreenStates::Visit(s, [&] {
        texts = apptest::MeasureTexts(*backend, [&] { backend->Draw(); }, captures.path());
    });
    ASSERT_EQ(why, "");
    EXPECT_FALSE(texts.empty()) << s.name << ": no text measured";
    for (const auto& t : texts)
        if (!t.ok()) ADD_FAILURE() << s.name << ": " << Describe(t);
        else if (std::getenv("JAMBRY_CONTRAST_ALL")) std::cout << "OK " << s.name << ": " << Describe(t) << "\n";
}

// The measure itself, on a small screen: dark ink on a white panel reads, white on it does not (even
// though none of its letters changes a pixel), and neither a text under a later shade nor the label
// of a disabled button is measured.
class TextContrastMeasure : public testsupport::EngineTest {};

TEST_F(TextContrastMeasure, ReadsInkFailsWhiteOnWhiteAndSkipsHiddenAndDisabledTexts) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend = std::move(engine::SdlBackend::Open(1.0f).backend);
    unsetenv("SDL_VIDEODRIVER");
    if (!backend) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    using engine::UiBuild;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Stretch(canvas);
    auto* panel = UiBuild::AddImage(canvas, "Panel", "", {0, 0}, {1000, 1800})->gameObject();  // plain white
    UiBuild::AddText(panel, "Ink", "Readable", {0, 600}, {800, 100}, 56)->color = {0.23f, 0.16f, 0.13f, 1};
    UiBuild::AddText(panel, "White", "Unreadable", {0, 300}, {800, 100}, 56);
    auto* off = UiBuild::AddButton(panel, "Off", "", {0, -300}, {400, 120}, "Disabled");
    off->interactable = false;
    off->GetComponent<engine::Image>()->color = {0.6f, 0.6f, 0.6f, 1};
    UiBuild::AddText(panel, "Hidden", "Under the shade", {0, -600}, {800, 100}, 56);
    UiBuild::AddImage(panel, "Shade", "", {0, -600}, {1000, 200})->color = {0, 0, 0, 0.6f};
    testsupport::TempDir captures;
    Frames(1);
    const auto texts = apptest::MeasureTexts(*backend, [&] { backend->Draw(); }, captures.path());
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& t : texts) got.emplace_back(t.text, t.ok());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{{"Readable", true}, {"Unreadable", false}}));
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrastScreens, ::testing::ValuesIn(AllStates()), testsupport::ScreenStateTestName());
