#pragma once
// The settings popup of the hub: music, sound and vibration switches, the language list, rating,
// feedback mail, the store page of a newer version, the privacy page, gift codes, clearing the
// data, the account's sign-in and log-out, and, for test users in a build with test tools, the
// test tools (rubies, a fresh player).
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class LanguagesPanel;
class SliderController;

class SettingPanelController : public UIView {
public:
    // Whether this build carries the test tools: the build option JAMBRY_TEST_TOOLS (off unless
    // asked for); tests switch it.
    static bool testToolsBuild;
    // Set when the hub reloads to read its texts in a newly chosen language: the next hub opens the
    // settings again and shows nothing of its arrival (no rewards, popups or restaurant panel), so
    // the player stays where they were.
    inline static bool reopenAfterReload = false;

    engine::Ref<engine::GameObject> settingPanel, newVersionNotification;
    engine::Ref<engine::Image> musicIcon, sfxIcon, vibrationIcon;
    std::string musicIconOn = "settings_music_on", musicIconOff = "settings_music_off";
    std::string sfxIconOn = "settings_sfx_on", sfxIconOff = "settings_sfx_off";
    std::string vibrationIconOn = "settings_vibration_on", vibrationIconOff = "settings_vibration_off";
    engine::Ref<SliderController> musicSwitch, sfxSwitch, vibrationSwitch;
    engine::Ref<engine::Text> textLanguage;
    engine::Ref<engine::Text> accountStatus;
    engine::Ref<LanguagesPanel> languagesPanel;
    engine::Template GiftCodePanel, deleteAccountPanel;
    engine::Ref<engine::GameObject> BtnFBLogin, BtnFBLogged, TestGroup;
    std::string popUpClip = "sfx_popup";
    bool isClick = false;

    // Settings of the build: where feedback goes, the store page, the privacy page.
    std::string feedbackAddress = "support@brenmo.games";
    std::string storeUrl = "https://play.google.com/store/apps/details?id=com.brenmo.game.cooking.quorvo.jambry";
    std::string privacy = "https://brenmo.games/privacy";

    // What the hub lends the popup: the rating popup (forced) under a parent.
    std::function<void(engine::GameObject* parent)> openRateUs;
    // The account: whether one is signed in, a line saying who (or that the game is offline),
    // sign in, log out.
    std::function<bool()> signedIn;
    std::function<std::string()> accountText;
    std::function<void()> signIn;
    std::function<void()> logOut;

    // The popup (hidden) under parent, with its language list.
    static SettingPanelController* Build(engine::GameObject* parent);

    void OnShow() override;
    void OnHide() override { OnClickClose(); }
    void OnClickClose();
    void ChangeMusic();
    void ChangeSfx();
    void ChangeVibration();
    void UpdateLanguage();
    void OnClickLanguageBtn();
    void OnClickRateUs();
    void OnClickContactUs();
    void OnClickNewVersion();
    void OnclickPrivacy();
    void OnClickGiftCodeBtn();
    void OnClickDelete();
    void OnLoginClick();
    // The log-out button: the confirmation, whose Log out is OnClickLogOut.
    void OnClickLogOutBtn();
    void OnClickLogOut();
    void OnLogoutApple();
    void OnClickCheatRuby();
    void OnClickRemoveRuby();
    void OnClickClearAllData();

    // The feedback mail's address with its subject and body; every inserted value is
    // percent-encoded, so none can add a recipient, a header or another query field.
    std::string FeedbackLink() const;
    // A test user (by the saved user id or the device) in a build with the test tools.
    static bool TestToolsAllowed();
    // The account buttons and line as the account stands now.
    void ShowAccount();

    engine::GameObject* PopupParent() const;

private:
    void ShowSwitches();

    bool closing_ = false;  // closed and still animating away
};

}  // namespace jambry
