// The game in each shipped language other than English: the tap-only test player goes from the hub
// into a level as it does in English, and nothing on screen on the way reads as an English text the
// language translates.
#include "core/SceneController.h"
#include "core/scenes/LoadingScene.h"
#include "core/settings/SettingPanelController.h"
#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/ui/Text.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace jambry;

namespace {

// A text of a table as a pattern of what it shows: tags dropped, each "{N}" any value.
std::regex Shown(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string plain = engine::Text::StripTags(text), out;
    static const std::regex place(R"(\{\d+\})");
    std::sregex_token_iterator it(plain.begin(), plain.end(), place, {-1, 0}), end;
    for (; it != end; ++it) {
        const std::string part = *it;
        out += std::regex_match(part, place) ? std::string(R"([\s\S]*)") : std::regex_replace(part, special, R"(\$&)");
    }
    return std::regex(out, std::regex::ECMAScript);
}

engine::Json Table(const std::string& code) {
    const auto text = engine::Assets::Text("Localization/" + code);
    const auto json = text ? engine::JsonParse(*text) : std::nullopt;
    return json && json->is_object() ? *json : engine::Json::object();
}

// A player past restaurant 1's tenth level, its tutorials done, with the scene controller that
// reloads the hub; the language goes back to English after each test.
class LanguageHub : public hubtest::HubTest {
protected:
    void SetUp() override {
        dc->GetTutorialData().push_back(202);
        dc->GetTutorialData().push_back(203);
        engine::SceneManager::Register("Loading", BuildLoadingScene);
        engine::GameObject::Create("SceneController")->AddComponent<SceneController>();
        engine::DontDestroyOnLoad(SceneController::Instance()->gameObject());
        Finish(1, 10, 3);
        dc->currentChapter = 1;  // the restaurant the player last played: its panel opens on arrival
    }
    void TearDown() override { engine::Localization::SetLanguage("en"); }
};

class HubLanguages : public LanguageHub, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        LanguageHub::SetUp();
        dc->SetEnergy(5);
        dc->SetGold(0);
        const engine::Json english = Table("en"), own = Table(GetParam());
        for (const auto& [key, text] : own.items())
            if (text.is_string()) translated.push_back(Shown(text.get<std::string>()));
        for (const auto& [key, text] : english.items())
            if (text.is_string() && own.value(key, engine::Json()) != text)
                englishOnly.push_back({key, Shown(text.get<std::string>())});
        engine::Localization::SetLanguage(GetParam());
    }

    // Notes every text on screen that reads as English only.
    void LookForEnglish() {
        for (const auto& d : engine::RenderList::Current(world())) {
            if (d.kind != engine::Drawable::Kind::Text || d.text.empty() || !engine::RenderList::Visible(d)) continue;
            if (!seen.insert(d.text).second) continue;
            bool own = false;
            for (const auto& t : translated) own = own || std::regex_match(d.text, t);
            if (own) continue;
            for (const auto& [key, pattern] : englishOnly)
                if (std::regex_match(d.text, pattern)) english.insert(d.label + ": \"" + d.text + "\" (" + key + ")");
        }
    }

    std::vector<std::regex> translated;
    std::vector<std::pair<std::string, std::regex>> englishOnly;
    std::set<std::string> english;
    std::set<std::string> seen;  // texts already looked at
};

TEST_P(HubLanguages, ThePlayerGoesFromTheHubIntoALevelAndNoEnglishTextShows) {
    ASSERT_TRUE(OpenHub());
    testsupport::HubPlayer player({.upgrade = true});  // with no gold it only looks into the tabs
    bool inLevel = false;
    for (int f = 0; f < 20 * 60; ++f) {
        player.Step();
        Frames(1);
        if (f % 30 == 0) LookForEnglish();
        if (auto* scene = engine::SceneManager::GetActiveScene(); scene && scene->name() == "Restaurant1") inLevel = true;
    }
    EXPECT_GE(player.plays(), 1) << player.lastAction();
    EXPECT_TRUE(inLevel) << "the level scene opened";
    std::string list;
    for (const auto& e : english) list += "\n  " + e;
    EXPECT_TRUE(english.empty()) << GetParam() << ": English on screen:" << list;
}

INSTANTIATE_TEST_SUITE_P(Shipped, HubLanguages, ::testing::Values("fr", "es"));

}  // namespace

namespace {

// A change of language reloads the hub for its texts and keeps the player in the settings, with
// nothing of the hub's arrival on top (restaurant panel, reward popups).
using LanguageChange = LanguageHub;

TEST_F(LanguageChange, TheHubComesBackInTheNewLanguageWithTheSettingsOpen) {
    OpenHub(3.0);
    ASSERT_TRUE(Find("Canvas/DetailPanel") && Find("Canvas/DetailPanel")->activeInHierarchy());
    ASSERT_TRUE(Tap("Canvas/DetailPanel/Background/CloseBtn"));
    Seconds(1.0);
    const std::string frame = "Canvas/Overlay/SettingPanel/Panel/Frame/";
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/SandwichBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/Items/SettingBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Tap(frame + "LanguageBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/LanguagesPanel/Panel/Frame/List/Content/French"));
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/LanguagesPanel/Panel/Frame/CloseBtn"));
    auto* before = engine::SceneManager::GetActiveScene();
    Seconds(4.0);
    ASSERT_NE(engine::SceneManager::GetActiveScene(), before) << "the hub was read again";
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "fr");
    auto* settings = Find("Canvas/Overlay/SettingPanel/Panel");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->activeInHierarchy()) << "the player is still in the settings";
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::SettingPanel);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 1) << "nothing else opened";
    auto* detail = Find("Canvas/DetailPanel");
    EXPECT_FALSE(detail && detail->activeInHierarchy()) << "the restaurant panel stays closed";
    EXPECT_FALSE(SettingPanelController::reopenAfterReload);
}

}  // namespace
