// The hub's side menu and settings: the menu folds out, its three buttons share one debounce, the
// settings open from the menu and from the avatar, and a language switch shows every text of the
// hub in the new language once the list closes.
#include "core/AudioController.h"
#include "core/SceneController.h"
#include "core/scenes/LoadingScene.h"
#include "core/settings/SettingPanelController.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Localization.h"
#include "engine/ui/Text.h"
#include "hub/menu/SandwichPanelController.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace jambry;

namespace {

// Drives the hub's side menu and settings with taps and back presses, then reads the outcome from
// the scene tree, the UIController stack and PlayerPrefs. SetUp prepares the save and the scene
// loading before a test opens the hub, because a language switch loads the hub again. The settings
// are reached by the menu button, by the avatar or directly through HubProviders::openSettings.
// SideMenuLanguages runs the same hub over a temporary asset folder with a second language in it.
class SideMenu : public hubtest::HubTest {
protected:
    void SetUp() override {
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
        engine::SceneManager::Register("Loading", BuildLoadingScene);
        engine::GameObject::Create("SceneController")->AddComponent<SceneController>();
        // A scene load destroys ordinary objects, and the controller has to outlast the reload
        // that follows a language switch.
        engine::DontDestroyOnLoad(SceneController::Instance()->gameObject());
    }
    static std::string TextAt(const std::string& path) {
        auto* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The SettingPanel object is in the scene even while the settings are closed, so finding it
    // proves nothing; the inner settingPanel's active flag tells whether they are open.
    static bool SettingsOpen() {
        auto* s = Find("Canvas/Overlay/SettingPanel");
        auto* c = s ? s->GetComponent<SettingPanelController>() : nullptr;
        return c && c->settingPanel->activeSelf();
    }
};

TEST_F(SideMenu, TheMenuFoldsOutAndItsButtonsShareOneDebounce) {
    ASSERT_TRUE(OpenHub());
    auto* menu = Find("Canvas/Hud/SideMenu")->GetComponent<SandwichPanelController>();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->menuItems->activeSelf());
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/SandwichBtn"));
    Frames(1);
    EXPECT_TRUE(menu->isSandwichOpen);
    EXPECT_TRUE(menu->menuItems->activeSelf());
    EXPECT_EQ(Find("Canvas/Hud/SideMenu")->GetComponent<engine::Animator>()->GetCurrentStateName(), "Appear_1")
        << "level 1-6 not played yet";
    Seconds(0.3);
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/Items/SettingBtn"));
    Frames(1);
    EXPECT_FALSE(SettingsOpen()) << "0.3 s after the menu press the settings button does nothing";
    // This press comes about 0.6 s after the menu press but only 0.3 s after the refused one, so
    // it also shows that a refused press does not start the wait afresh.
    Seconds(0.3);
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/Items/SettingBtn"));
    Frames(1);
    EXPECT_TRUE(SettingsOpen());
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::SettingPanel);
    Seconds(0.3);  // the version label fills in
    EXPECT_EQ(TextAt("Canvas/Overlay/SettingPanel/Panel/Frame/Version"),
              "Ver " + DeviceIdentity::AppVersion() + dc->PayingType());
    engine::Input::PressBack();
    Seconds(0.5);
    EXPECT_FALSE(SettingsOpen()) << "the back key closes the settings";
    // An empty stack shows that the settings took their own entry off when they closed; a leftover
    // entry would catch the next back press.
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
    ASSERT_TRUE(Tap("Canvas/Hud/Avatar"));
    Frames(1);
    EXPECT_TRUE(SettingsOpen()) << "the avatar opens the settings too";
}

TEST_F(SideMenu, TheBackKeyClosesTheLogOutConfirmationThenTheSettings) {
    ASSERT_TRUE(OpenHub());
    auto* settings = Find("Canvas/Overlay/SettingPanel")->GetComponent<SettingPanelController>();
    // Replaces the account check so that the log-out button can be used without a real sign-in.
    settings->signedIn = [] { return true; };
    int logOuts = 0;
    settings->logOut = [&] { ++logOuts; };
    HubProviders::openSettings();
    Frames(1);
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/Panel/Frame/LogoutBtn"));
    Frames(1);
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::LogoutPanel);
    // One back press closes only the topmost panel: the confirmation goes and the settings beneath
    // it become current again.
    engine::Input::PressBack();
    Seconds(0.5);
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::SettingPanel) << "the confirmation closed";
    EXPECT_EQ(logOuts, 0) << "closing it keeps the account";
    EXPECT_TRUE(SettingsOpen());
    engine::Input::PressBack();
    Seconds(0.5);
    EXPECT_FALSE(SettingsOpen());
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
}

TEST_F(SideMenu, MusicSwitchedOffInTheSettingsStaysOff) {
    ASSERT_TRUE(OpenHub());
    HubProviders::openSettings();
    Frames(1);
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/Panel/Frame/MusicBtn"));
    Frames(1);
    EXPECT_FALSE(AudioController::instance()->Music());
    EXPECT_TRUE(AudioController::instance()->isMusicMute);
    // The default of 1 matters: if the key had never been written the read would give 1 and fail,
    // so only a stored 0 passes.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music_audio", 1), 0);
}

// The hub over a folder of texts with a second language beside English.
class SideMenuLanguages : public SideMenu {
protected:
    void SetUp() override {
        SideMenu::SetUp();
        namespace fs = std::filesystem;
        // The real asset root has to be read before SetRoot below points Assets at the temporary
        // folder.
        const fs::path assets = engine::Assets::Root();
        // All other asset entries are linked, while Localization becomes a real folder, so that
        // fr.json can be written there without touching the real assets.
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != "Localization") fs::create_directory_symlink(e.path(), root.path() / e.path().filename());
        fs::create_directories(root.path() / "Localization");
        fs::create_symlink(assets / "Localization" / "en.json", root.path() / "Localization" / "en.json");
        // Only two keys are given on purpose: every other text of the hub has to fall back to
        // English.
        ASSERT_TRUE(engine::Files::WriteAtomic(root.path() / "Localization" / "fr.json",
                                               R"({"language_name":"Français","hub_zones":"Îles"})"));
        engine::Assets::SetRoot(root.path());
        // Reload comes after SetRoot, so that the texts are read from the new folder.
        engine::Localization::Reload();
    }
    void TearDown() override {
        // The root is reset before the reload, so English comes from the usual assets and no
        // longer from the temporary folder, which goes away with the fixture.
        engine::Assets::SetRoot({});
        engine::Localization::SetLanguage("en");
        engine::Localization::Reload();
    }
    testsupport::TempDir root;
};

TEST_F(SideMenuLanguages, ALanguageSwitchShowsTheHubInTheNewLanguage) {
    ASSERT_TRUE(OpenHub());
    // Remembered in English before the switch; fr.json has no such key, so the label must read the
    // same afterwards.
    const std::string play = TextAt("Canvas/LevelMapPanel/PlayBtn/Label");
    EXPECT_EQ(TextAt("Canvas/Hud/ZoneBtn/Label"), "Islands");
    HubProviders::openSettings();
    Frames(1);
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/Panel/Frame/LanguageBtn"));
    Frames(1);
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/LanguagesPanel/Panel/Frame/List/Content/French"));
    Frames(1);
    EXPECT_EQ(TextAt("Canvas/Overlay/SettingPanel/Panel/Frame/LanguageBtn/Code"), "FR");
    // Picking French changes only the code on the button at first; closing the list is what loads
    // the hub again. Pointers into the old hub are stale after that, so the checks below look
    // objects up by path.
    ASSERT_TRUE(Tap("Canvas/Overlay/SettingPanel/LanguagesPanel/Panel/Frame/CloseBtn"));
    Seconds(3);  // the hub loads again
    ASSERT_TRUE(MainMenuController::Instance());
    EXPECT_EQ(TextAt("Canvas/Hud/ZoneBtn/Label"), "Îles");
    EXPECT_EQ(TextAt("Canvas/LevelMapPanel/PlayBtn/Label"), play) << "a text French lacks stays English";
    EXPECT_EQ(engine::PlayerPrefs::GetString("language_code"), "FR");
}

}  // namespace
