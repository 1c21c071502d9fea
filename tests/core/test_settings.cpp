// The settings popup and its language list: the three sound switches, the language label and the
// list made from the text files, switching and falling back, the feedback mail, the account's
// log-out with its confirmation and the clear-data entry, and the test tools' two locks.
#include "core/AudioController.h"
#include "core/LoginController.h"
#include "core/UIController.h"
#include "core/settings/Languages.h"
#include "core/settings/LanguagesPanel.h"
#include "core/settings/SettingPanelController.h"
#include "core/settings/SliderController.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/Device.h"
#include "platform/LocalDevice.h"
#include "platform/Services.h"
#include "tests/core/DataFixture.h"
#include "tests/support/Taps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace jambry;
using engine::GameObject;

namespace {

// Builds the settings popup on a bare canvas, without the hub scene, and drives it by taps on
// object paths. The tests then compare the sound service, stored preferences, popup stack, opened
// links and player data with what the popup shows. Sign-in is replaced through the popup's own
// function members, and the network through the device service. A derived fixture points the asset
// root at a folder of its own texts and builds the popup anew, since the language list is made
// during Build. Closing takes time, so the tests let part of a second pass before they open a
// popup again.
class Settings : public coretest::DataTest {
protected:
    // The controllers, the canvas, the network state and the fresh player data are all in place
    // before Build, which comes last.
    Settings() {
        ui = GameObject::Create("UIController")->AddComponent<UIController>();
        audio = GameObject::Create("AudioController")->AddComponent<AudioController>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Stretch(canvas);
        platform::Services::device().SetReachable(true);
        LoadFresh();
        settings = SettingPanelController::Build(canvas);
    }
    // The network flag and testToolsBuild are shared by the whole process; a test that goes
    // offline or turns the tools on would otherwise change the tests after it.
    ~Settings() override {
        platform::Services::device().SetReachable(true);
        SettingPanelController::testToolsBuild = false;
    }
    // Reaches only what lies inside the popup's frame. The confirmation and the notices sit
    // directly on the canvas and need their full path.
    static bool Tap(const std::string& path) { return engine::Input::Tap("Canvas/SettingPanel/Panel/Frame/" + path); }
    // Shows the popup, taps its log-out button and the confirmation's, a frame after each.
    void PressLogOut(SettingPanelController* panel) {
        // OnShow runs again even if the popup is open, so the buttons match the present sign-in
        // state before the tap.
        panel->OnShow();
        Frames(1);
        ASSERT_TRUE(testsupport::TapOn(panel->BtnFBLogged.get()));
        Frames(1);
        ASSERT_TRUE(engine::Input::Tap("Canvas/LogOutPanel/Frame/LogOutBtn"));
        Frames(1);
    }
    UIController* ui = nullptr;
    AudioController* audio = nullptr;
    GameObject* canvas = nullptr;
    SettingPanelController* settings = nullptr;
};

TEST_F(Settings, EachSwitchFlipsItsSoundSettingAndShowsIt) {
    // Pointers to members let one loop body check three switches, each with its own getter, icon
    // and slider.
    struct Row {
        const char* button;
        bool (AudioController::*get)() const;
        engine::Ref<engine::Image> SettingPanelController::*icon;
        engine::Ref<SliderController> SettingPanelController::*sw;
        const char* onSprite;
    };
    for (const Row& r : {Row{"MusicBtn", &AudioController::Music, &SettingPanelController::musicIcon,
                             &SettingPanelController::musicSwitch, "settings_music_on"},
                         Row{"SfxBtn", &AudioController::SFX, &SettingPanelController::sfxIcon,
                             &SettingPanelController::sfxSwitch, "settings_sfx_on"},
                         Row{"VibrationBtn", &AudioController::Vibration, &SettingPanelController::vibrationIcon,
                             &SettingPanelController::vibrationSwitch, "settings_vibration_on"}}) {
        settings->OnShow();
        Frames(1);
        // The steps below flip the setting off and then on again, so a switch that starts off
        // would make them meaningless; the ASSERT ends the test there.
        ASSERT_TRUE((audio->*r.get)()) << r.button << " starts on";
        EXPECT_EQ((settings->*r.icon)->sprite, r.onSprite);
        ASSERT_TRUE(Tap(r.button));
        Frames(1);
        EXPECT_FALSE((audio->*r.get)()) << r.button;
        EXPECT_NE((settings->*r.icon)->sprite, r.onSprite);
        auto* sw = (settings->*r.sw).get();
        // statusTexts[1] is the text of the on state, and handleSprites[0] is the handle of the
        // off state.
        EXPECT_FALSE(sw->statusTexts[1]->activeSelf()) << "the switch shows off";
        EXPECT_EQ(sw->handle->sprite, sw->handleSprites[0]);
        // Kept: a fresh sound service reads the same switch.
        EXPECT_FALSE((AudioController().*r.get)()) << r.button;
        // The switch below the button flips it back.
        ASSERT_TRUE(Tap(std::string(r.button) + "Switch"));
        Frames(1);
        EXPECT_TRUE((audio->*r.get)()) << r.button;
        EXPECT_TRUE(sw->statusTexts[1]->activeSelf());
        ASSERT_TRUE(Tap("CloseBtn"));
        // Lets the closing end before the next round shows the same popup.
        Seconds(0.3);
    }
}

TEST_F(Settings, OpeningAndClosingPushAndPopItsEntryAndShowTheLanguageCode) {
    // A missing code and an empty one both show EN; any other stored value, such as JP, is shown
    // as it is.
    engine::PlayerPrefs::DeleteKey("language_code");
    // The entry below serves as a witness: if closing popped twice, the shop would vanish and the
    // stack would end at 0 instead of 1.
    ui->PushUitoStack(UIType::ShopPanel);  // opened over the shop
    settings->OnShow();
    EXPECT_EQ(ui->GetCurrentUi(), UIType::SettingPanel);
    EXPECT_EQ(settings->textLanguage->text, "EN");
    engine::PlayerPrefs::SetString("language_code", "");
    settings->UpdateLanguage();
    EXPECT_EQ(settings->textLanguage->text, "EN");
    engine::PlayerPrefs::SetString("language_code", "JP");
    settings->UpdateLanguage();
    EXPECT_EQ(settings->textLanguage->text, "JP");
    // A screen that answers the back key for this popup, as the hub does.
    ui->SetBackKeyScreen({.owner = settings, .handles = [](UIType k) { return k == UIType::SettingPanel; }});
    ui->SetCanBack(true);
    Frames(1);
    // Measured before the back key starts the closing, so the second close request lands exactly
    // where the button was.
    const auto closeAt = testsupport::CentreOf(settings->gameObject()->Find("Panel/Frame/CloseBtn"));
    engine::Input::PressBack();
    Frames(1);
    engine::Input::TapAt(closeAt);  // the close button while it closes: the shop stays on the stack
    Frames(1);
    EXPECT_EQ(ui->StackLenght(), 1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::ShopPanel);
    Seconds(0.3);
    EXPECT_FALSE(settings->settingPanel->activeSelf());
}

TEST_F(Settings, TheFeedbackMailEncodesEveryValueItCarries) {
    // A user id and a device model that would add a recipient, a header or a query field.
    dc->SaveUserID("u1&cc=evil@example.com");
    // The paying type goes into the subject too, so its question mark and equals sign must come
    // out encoded.
    dc->SetPayingType("f1?x=1");
    // Changes the model name alone and keeps the rest of LocalDevice, including the record of
    // opened links. The name holds a space, a percent sign, a slash and a hash, each of which has
    // a meaning of its own in a link.
    struct OddDevice : platform::LocalDevice {
        using LocalDevice::LocalDevice;
        std::string model() const override { return "Phone %0A X/Y#1"; }
    };
    auto device = std::make_unique<OddDevice>(data.path());
    // Ownership moves to Services on the next line; this pointer stays usable until the device is
    // replaced at the end of the test.
    auto* raw = device.get();
    platform::Services::SetDevice(std::move(device));
    settings->OnShow();
    Frames(1);
    ASSERT_TRUE(Tap("FeedbackBtn"));
    Frames(1);
    ASSERT_EQ(raw->openedLinks().size(), 1u);
    const std::string link = raw->openedLinks()[0];
    // rfind with position 0 is a test for a prefix. Only the part of the address before its at
    // sign is compared.
    EXPECT_EQ(link.rfind("mailto:" + settings->feedbackAddress.substr(0, settings->feedbackAddress.find('@')), 0), 0u)
        << link;
    EXPECT_NE(link.find("?subject=Quorvo%20Jambry%20Feedback_id_u1%26cc%3Devil%40example.com_"), std::string::npos)
        << link;
    // The percent sign is encoded itself, so %0A in the model becomes %250A. A mail program
    // decodes that back to the visible text %0A and not to a line break.
    EXPECT_NE(link.find("_Phone%20%250A%20X%2FY%231_"), std::string::npos) << link;
    EXPECT_NE(link.find("_f1%3Fx%3D1&body=Your%20feedback%20here:"), std::string::npos) << link;
    // One question mark and one ampersand are the link's own separators, before the subject and
    // before the body. One more of either would mean that a value had slipped in unencoded.
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1) << link;
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1) << link;
    EXPECT_EQ(link.find(' '), std::string::npos) << link;
    platform::Services::SetDevice(nullptr);
}

TEST_F(Settings, TestToolsNeedATestUserAndABuildWithThem) {
    struct Case { bool build; bool testUser; };
    // Runs through the four combinations of the two locks; only the last one, with both open, may
    // show the tools.
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SettingPanelController::testToolsBuild = c.build;
        // A player is a test user when the device's id is in this list, so an empty list makes an
        // ordinary player.
        dc->deviceIdData.deviceId = c.testUser ? std::vector<std::string>{deviceId} : std::vector<std::string>{};
        // Each round starts from 10 rubies: the cheat adds 200 to make 210, and two removals must
        // then end at exactly 0.
        dc->SetRuby(10);
        settings->OnShow();
        Frames(1);
        const bool allowed = c.build && c.testUser;
        EXPECT_EQ(settings->TestGroup->activeSelf(), allowed) << c.build << c.testUser;
        if (allowed) {
            ASSERT_TRUE(Tap("TestGroup/CheatRubyBtn"));
            Frames(1);
            EXPECT_EQ(dc->Ruby(), 210);
            ASSERT_TRUE(Tap("TestGroup/RemoveRubyBtn"));
            Frames(1);
            ASSERT_TRUE(Tap("TestGroup/RemoveRubyBtn"));
            Frames(1);
            EXPECT_EQ(dc->Ruby(), 0) << "never below 0";
        } else {
            // Hidden, the tools take no tap; the handlers refuse on their own as well, should a
            // press reach them anyway.
            EXPECT_FALSE(Tap("TestGroup/CheatRubyBtn"));
            // Calling the handlers directly goes round the hidden buttons, so this checks the
            // handlers' own lock; the 10 rubies must stay.
            settings->OnClickCheatRuby();
            settings->OnClickRemoveRuby();
            EXPECT_EQ(dc->Ruby(), 10) << c.build << c.testUser;
        }
        ASSERT_TRUE(Tap("CloseBtn"));
        Seconds(0.3);
    }
}

TEST_F(Settings, LogOutSignsOutBeforeTheHubReloadsAndOnlyOnce) {
    int logOuts = 0;
    bool in = true;
    // Both functions share the flag: once logOut has cleared it, signedIn answers false, and the
    // popup can swap its buttons.
    settings->signedIn = [&] { return in; };
    settings->logOut = [&] {
        ++logOuts;
        in = false;
    };
    settings->OnShow();
    EXPECT_TRUE(settings->BtnFBLogged->activeSelf());
    EXPECT_FALSE(settings->BtnFBLogin->activeSelf());
    ASSERT_TRUE(Tap("LogoutBtn"));
    Frames(1);
    EXPECT_EQ(logOuts, 0) << "the button asks first";
    EXPECT_EQ(ui->GetCurrentUi(), UIType::LogoutPanel);
    ASSERT_TRUE(engine::Input::Tap("Canvas/LogOutPanel/Frame/LogOutBtn"));
    Frames(1);
    EXPECT_EQ(logOuts, 1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::SettingPanel) << "the confirmation took its entry with it";
    // The buttons have changed one frame after the confirmation, without a new OnShow.
    EXPECT_TRUE(settings->BtnFBLogin->activeSelf());
    EXPECT_FALSE(settings->BtnFBLogged->activeSelf());
    in = true;  // signed in again: the log-out button shows once more
    // Gives the closed confirmation time to go before the next press opens one under the same
    // name.
    Seconds(0.5);
    PressLogOut(settings);
    EXPECT_EQ(logOuts, 1) << "a second press in the same popup does nothing";
    // The once-only rule belongs to the popup object and outlives a new OnShow, so the offline
    // part needs a newly built popup.
    engine::Destroy(settings->gameObject());
    Seconds(0.5);  // the confirmation gone too

    // Offline the press opens the notice and signs nobody out; back online, the same popup's
    // log-out works.
    auto* other = SettingPanelController::Build(canvas);
    other->signedIn = [] { return true; };
    other->logOut = [&] { ++logOuts; };
    platform::Services::device().SetReachable(false);
    // The helper's tap on the confirmation must succeed offline too: the log-out button still asks
    // first, and the notice comes from the confirmation's press.
    PressLogOut(other);
    EXPECT_EQ(logOuts, 1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::NoInternetPanel);
    // The notice has to be closed before the retry, as it lies on top of the stack.
    ASSERT_TRUE(engine::Input::Tap("Canvas/NoInternetPanel/Frame/OkBtn"));
    Seconds(0.3);
    platform::Services::device().SetReachable(true);
    PressLogOut(other);
    // The count goes from 1 to 2, so a press refused for lack of network does not use up the one
    // log-out this popup allows.
    EXPECT_EQ(logOuts, 2) << "the failed press left the button working";
}

TEST_F(Settings, ClearDataNeedsTheNetworkAndOpensItsConfirmation) {
    platform::Services::device().SetReachable(false);
    // The popup stays open throughout: the offline tap and the online one go to the same button,
    // and only the network state differs between them.
    settings->OnShow();
    ASSERT_TRUE(Tap("DeleteBtn"));
    Frames(1);
    EXPECT_TRUE(canvas->Find("NoInternetPanel"));
    // Checked together with the notice, since opening both would let the player go on to clear
    // data while offline.
    EXPECT_FALSE(canvas->Find("ClearDataPanel"));
    ASSERT_TRUE(engine::Input::Tap("Canvas/NoInternetPanel/Frame/OkBtn"));
    Seconds(0.3);
    platform::Services::device().SetReachable(true);
    ASSERT_TRUE(Tap("DeleteBtn"));
    Frames(1);
    EXPECT_TRUE(canvas->Find("ClearDataPanel"));
}

// The languages over a folder of text files of the test's own.
class LanguageFiles : public Settings {
protected:
    LanguageFiles() {
        namespace fs = std::filesystem;
        // Every built-in asset but the texts, which are the test's.
        for (const auto& e : fs::directory_iterator(engine::Assets::Root()))
            if (e.path().filename() != "Localization") fs::create_directory_symlink(e.path(), root.path() / e.path().filename());
        // A real folder and not a link like its neighbours, so that Put writes into the temporary
        // directory and leaves the built-in texts alone.
        fs::create_directories(root.path() / "Localization");
        // The gaps in these files are on purpose: only English has "bye", which tests the fallback
        // for a key, and xx has no language_name, which tests the fallback for a label.
        Put("en", R"({"language_name":"English","hello":"Hello","bye":"Bye"})");
        Put("fr", R"({"language_name":"Français","hello":"Bonjour"})");
        Put("jp", R"({"language_name":"日本語","hello":"こんにちは"})");
        Put("xx", R"({"hello":"Hi from xx"})");
        // The root must change before Reload, or the built-in texts would be read again.
        engine::Assets::SetRoot(root.path());
        engine::Localization::SetLanguage("en");
        engine::Localization::Reload();
        // The settings popup again, its language list made from these files.
        engine::Destroy(settings->gameObject());
        // The old popup goes during this frame, so paths under Canvas/SettingPanel lead to the one
        // built next.
        Frames(1);
        settings = SettingPanelController::Build(canvas);
    }
    // The body runs before the members are destroyed, so the engine is back on its own assets
    // while the temporary folder still exists.
    ~LanguageFiles() override {
        engine::Assets::SetRoot({});
        engine::Localization::SetLanguage("en");
        engine::Localization::Reload();
    }
    // A separate void method because GoogleTest's ASSERT macros cannot be used directly in a
    // constructor.
    void Put(const std::string& code, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(root.path() / "Localization" / (code + ".json"), text));
    }
    testsupport::TempDir root;
};

TEST_F(LanguageFiles, TheListIsTheTextFilesInTheGamesOrder) {
    const auto list = Languages::Available();
    // Stops the test on a wrong count, since the loop below indexes the four expected rows by the
    // list's size.
    ASSERT_EQ(list.size(), 4u);
    struct Row { const char* file; const char* code; const char* name; const char* label; };
    // The code is the file name in capitals, the name is the English one and the label comes from
    // language_name in the file. For xx neither a name nor a label is known, so both become the
    // code XX.
    const Row rows[] = {{"en", "EN", "English", "English"},
                        {"fr", "FR", "French", "Français"},
                        {"jp", "JP", "Japanese", "日本語"},
                        {"xx", "XX", "XX", "XX"}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].file, rows[i].file);
        EXPECT_EQ(list[i].code, rows[i].code);
        EXPECT_EQ(list[i].name, rows[i].name);
        EXPECT_EQ(list[i].label, rows[i].label);
    }
}

TEST_F(LanguageFiles, ChoosingALanguageSwitchesTextsStoresItAndFallsBackToEnglish) {
    auto* list = settings->languagesPanel.get();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->toggles.size(), 4u);
    settings->OnShow();
    Frames(1);
    ASSERT_TRUE(Tap("LanguageBtn"));
    Frames(1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::LanguagePanel);
    // The toggles follow the order of the list: 0 is English and 1 is French.
    EXPECT_TRUE(list->toggles[0]->isOn());
    EXPECT_EQ(list->index, 0);
    // A row's object carries the English name, not the label "Français" that the player sees.
    ASSERT_TRUE(testsupport::TapOn(list->gameObject()->Find("Panel/Frame/List/Content/French")));
    Frames(1);
    EXPECT_EQ(engine::Localization::Get("hello"), "Bonjour");
    EXPECT_EQ(engine::Localization::Get("bye"), "Bye") << "a key French lacks reads in English";
    EXPECT_EQ(engine::PlayerPrefs::GetString("language_code"), "FR");
    EXPECT_EQ(settings->textLanguage->text, "FR");
    EXPECT_FALSE(list->toggles[0]->isOn());
    EXPECT_TRUE(list->toggles[1]->isOn());

    // The next start speaks the stored language; a stored code without a file speaks English.
    engine::Localization::SetLanguage("en");
    // English was set just before, so "Bonjour" can only come from the stored FR.
    Languages::ApplyStored();
    EXPECT_EQ(engine::Localization::Get("hello"), "Bonjour");
    engine::PlayerPrefs::SetString("language_code", "DE");
    Languages::ApplyStored();
    // French was speaking until now, so this is a real switch back to English and not a language
    // left untouched.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "en");
    ASSERT_TRUE(testsupport::TapOn(list->gameObject()->Find("Panel/Frame/CloseBtn")));
    Frames(1);
    // Closing the list takes away its own stack entry and leaves the settings popup open below it.
    EXPECT_EQ(ui->GetCurrentUi(), UIType::SettingPanel);
}

TEST_F(LanguageFiles, OpeningTheListMarksTheCurrentLanguageAndScrollsToItsRow) {
    // Rows of four: positions 0-3 need no scroll, 4-7 go to 450, 8-11 to 760.
    for (auto [index, target] : {std::pair{0, 0}, {3, 0}, {4, 450}, {7, 450}, {8, 760}, {11, 760}})
        EXPECT_EQ(LanguagesPanel::ScrollTarget(index), target) << index;
    auto* list = settings->languagesPanel.get();
    ASSERT_TRUE(list);
    engine::Localization::SetLanguage("jp");
    list->OnShow(canvas);
    // Japanese is third in the list, hence index 2.
    EXPECT_EQ(list->index, 2);
    EXPECT_FALSE(list->toggles[0]->isOn());
    EXPECT_FALSE(list->toggles[1]->isOn());
    EXPECT_TRUE(list->toggles[2]->isOn());
    EXPECT_FALSE(list->toggles[3]->isOn()) << "toggles after the match stay as they were";
    // Pretend the list was scrolled away: it comes back within 20 units of its row.
    list->index = 8;
    // The index was set to 8 by hand although the list has four rows, which makes the target 760;
    // the content starts at 0 so that it has that whole way to travel.
    list->ContentRect->SetAnchoredPosition({0, 0});
    // Long enough for the gradual scroll to come within its tolerance and clear isScrolled by
    // itself.
    Seconds(3);
    EXPECT_FALSE(list->isScrolled);
    EXPECT_NEAR(list->ContentRect->anchoredPosition().y, 760, 20);
}

}  // namespace
