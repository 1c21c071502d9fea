/*
 * Builds the settings popup in code and handles its buttons. Build creates a host with the
 * component and a hidden child panel under it, then fills the account hooks and the language list;
 * OnShow makes the panel visible and refreshes what can change between openings. The switch
 * handlers write to AudioController and redraw from it, so the panel keeps no copy of those
 * settings. Controllers are fetched when needed and checked for null, so a scene without one still
 * gets a working popup with that part left out. Account actions go through the hooks signedIn,
 * accountText, signIn and logOut.
 */
#include "core/settings/SettingPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "core/account/DatabaseController.h"
#include "core/account/LogOutController.h"
#include "core/account/LoginPanelController.h"
#include "core/dialogs/ClearAllDataController.h"
#include "core/dialogs/DialogBuild.h"
#include "core/dialogs/EnableVersionApp.h"
#include "core/dialogs/NoInternetPanel.h"
#include "core/settings/LanguagesPanel.h"
#include "core/settings/Languages.h"
#include "core/settings/SliderController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "platform/UriEscape.h"

namespace jambry {

namespace {

using B = DialogBuild;
using engine::GameObject;
using engine::Vec2;

// Asked anew on each call. Clearing the data and both log-out paths check it first and show
// NoInternetPanel instead of going on when it is false.
bool Online() { return platform::Services::device().isReachable(); }

// Makes one column of the switch row and returns its icon, while the switch comes back through sw.
// The columns stand 290 apart and the round buttons are 190 wide, which leaves 100 between
// neighbours. The icon starts without a picture, since ShowSwitches sets it from the current
// state.
engine::Image* SwitchRow(GameObject* frame, SettingPanelController* s, const char* name, float x, const char* label,
                         void (SettingPanelController::*handler)(), engine::Ref<SliderController>& sw) {
    auto* btn = B::Button(frame, name, "settings_round", {x, 520}, {190, 190}, "", B::Call(s, handler));
    auto* icon = engine::UiBuild::AddImage(btn->gameObject(), "Icon", "", {0, 0}, {130, 130});
    // The icon lies over the round button, so it must not take the taps meant for it.
    icon->raycastTarget = false;
    B::Label(frame, std::string(name) + "Label", B::Loc(label), {x, 385}, {260, 50}, 34);
    sw = SliderController::Build(frame, std::string(name) + "Switch", {x, 320});
    // The whole switch flips it too, as the round button above it does: a clear area over it.
    auto* hit = engine::UiBuild::AddImage(sw->gameObject(), "Hit", "", {0, 0}, {170, 64});
    // Alpha 0 keeps the area invisible while it still serves as the tap target; the switch's own
    // images have their raycasts off.
    hit->color = {1, 1, 1, 0};
    hit->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(B::Call(s, handler));
    return icon;
}

}  // namespace

#ifdef JAMBRY_TEST_TOOLS
// The macro gives only the starting value. TestToolsAllowed reads the variable at each call, so a
// later change takes effect without building the panel again.
bool SettingPanelController::testToolsBuild = true;
#else
bool SettingPanelController::testToolsBuild = false;
#endif

// Creates everything once and leaves it hidden. Texts that depend on the player, such as the
// language code, account line and switch pictures, are placeholders until OnShow.
SettingPanelController* SettingPanelController::Build(GameObject* parent) {
    GameObject* host = GameObject::Create("SettingPanel", parent);
    engine::RectTransform::Stretch(host);
    auto* s = host->AddComponent<SettingPanelController>();
    GameObject* root = B::Root(host, "Panel");
    s->settingPanel = root;
    GameObject* frame = B::Frame(root, {940, 1640});
    B::Title(frame, {940, 1640}, B::Loc("settings_title"));
    B::Button(frame, "CloseBtn", "btn_close", {410, 730}, {100, 100}, "", B::Call(s, &SettingPanelController::OnClickClose));

    s->musicIcon = SwitchRow(frame, s, "MusicBtn", -290, "settings_music", &SettingPanelController::ChangeMusic,
                             s->musicSwitch);
    s->sfxIcon = SwitchRow(frame, s, "SfxBtn", 0, "settings_sound", &SettingPanelController::ChangeSfx, s->sfxSwitch);
    s->vibrationIcon = SwitchRow(frame, s, "VibrationBtn", 290, "settings_vibration",
                                 &SettingPanelController::ChangeVibration, s->vibrationSwitch);

    B::Label(frame, "LanguageCaption", B::Loc("settings_language"), {-180, 190}, {420, 70}, 40);
    auto* lang = B::Button(frame, "LanguageBtn", "btn_blue", {200, 190}, {300, 110}, "",
                           B::Call(s, &SettingPanelController::OnClickLanguageBtn));
    s->textLanguage = engine::UiBuild::AddText(lang->gameObject(), "Code", "EN", {0, 0}, {280, 90}, 44);

    // Two columns at -215 and 215 with 400-wide buttons leave a gap of 30, and rows 135 apart with
    // 110-high buttons leave 25. It captures the locals by reference, so it may be used only
    // inside Build.
    auto small = [&](const char* name, const char* sprite, Vec2 at, const char* key, void (SettingPanelController::*h)()) {
        return B::Button(frame, name, sprite, at, {400, 110}, B::Loc(key), B::Call(s, h), 36);
    };
    small("RateBtn", "btn_green", {-215, 50}, "settings_rate", &SettingPanelController::OnClickRateUs);
    small("FeedbackBtn", "btn_blue", {215, 50}, "settings_feedback", &SettingPanelController::OnClickContactUs);
    small("PrivacyBtn", "btn_blue", {-215, -85}, "settings_privacy", &SettingPanelController::OnclickPrivacy);
    auto* update = small("NewVersionBtn", "btn_blue", {215, -85}, "settings_new_version",
                         &SettingPanelController::OnClickNewVersion);
    auto* badge = engine::UiBuild::AddImage(update->gameObject(), "Badge", "badge_dot", {185, 45}, {50, 50});
    // The badge sits on the corner of the update button and must let taps through to it.
    badge->raycastTarget = false;
    s->newVersionNotification = badge->gameObject();
    small("GiftCodeBtn", "btn_blue", {-215, -220}, "settings_gift_code", &SettingPanelController::OnClickGiftCodeBtn);
    small("DeleteBtn", "btn_red", {215, -220}, "settings_clear_data", &SettingPanelController::OnClickDelete);

    // Sign-in and log-out share one position and size; ShowAccount keeps exactly one of them
    // active.
    s->BtnFBLogin = B::Button(frame, "LoginBtn", "btn_green", {0, -375}, {640, 120}, B::Loc("settings_sign_in"),
                              B::Call(s, &SettingPanelController::OnLoginClick))
                        ->gameObject();
    s->BtnFBLogged = B::Button(frame, "LogoutBtn", "btn_red", {0, -375}, {640, 120}, B::Loc("settings_log_out"),
                               B::Call(s, &SettingPanelController::OnClickLogOutBtn))
                         ->gameObject();
    s->accountStatus = B::Label(frame, "AccountStatus", "", {0, -485}, {860, 80}, 30);

    // The test buttons hang under one object so that OnShow can show or hide them together.
    GameObject* tools = GameObject::Create("TestGroup", frame);
    engine::RectTransform::Stretch(tools);
    B::Label(tools, "Caption", B::Loc("settings_test_tools"), {0, -570}, {800, 50}, 30);
    B::Button(tools, "CheatRubyBtn", "btn_blue", {-290, -650}, {270, 100}, "+200", B::Call(s, &SettingPanelController::OnClickCheatRuby), 36);
    B::Button(tools, "RemoveRubyBtn", "btn_blue", {0, -650}, {270, 100}, "-200", B::Call(s, &SettingPanelController::OnClickRemoveRuby), 36);
    B::Button(tools, "ClearAllDataBtn", "btn_red", {290, -650}, {270, 100}, B::Loc("settings_reset"),
              B::Call(s, &SettingPanelController::OnClickClearAllData), 36);
    s->TestGroup = tools;
    // The version label, written when the panel first shows.
    engine::Text* version = B::Label(frame, "Version", "", {0, -770}, {700, 44}, 26);
    version->gameObject()->AddComponent<EnableVersionApp>()->txtVersion = version;

    s->deleteAccountPanel = ClearAllDataController::Template();
    // The account is the cloud save's.
    s->signedIn = [] {
        // Looked up at each call, so the answer follows the controller that exists then. Having
        // none counts as signed out.
        auto* db = DatabaseController::Instance.get();
        return db && db->SignedIn();
    };
    s->accountText = [] {
        auto* db = DatabaseController::Instance.get();
        return db ? db->AccountText() : B::Loc("account_no_server");
    };
    // The hook is stored in the panel itself and may be copied out of it, so it holds a Ref that
    // is checked at each call, not the raw pointer.
    engine::Ref<SettingPanelController> ref(s);
    s->signIn = [ref] {
        if (auto* p = ref.get()) LoginPanelController::Open(p->PopupParent());
    };
    s->logOut = [] {
        if (auto* db = DatabaseController::Instance.get()) db->LogOut();
    };
    // The list is a child of host, not of root, so hiding the settings panel does not hide the
    // list with it.
    s->languagesPanel = LanguagesPanel::Build(host, s);
    // Only the visible part is switched off. The host keeps the component and stays active, so
    // OnShow has just root to turn on again.
    root->SetActive(false);
    return s;
}

// The parent that Build was given. Popups opened from here become siblings of the settings and
// stay visible when the settings panel is hidden.
GameObject* SettingPanelController::PopupParent() const { return gameObject()->parent(); }

// Refreshes every part that may have changed since the last opening: version badge, switches,
// language code, test tools and account. Clearing closing_ first lets the popup be closed again
// after an earlier close.
void SettingPanelController::OnShow() {
    closing_ = false;
    if (auto* ui = UIController::Instance()) ui->SetUISetting(this);
    if (auto* p = settingPanel.get()) p->SetActive(true);
    auto* dc = DataController::Instance.get();
    // Without a DataController there is no version to compare, so the badge stays hidden.
    if (auto* n = newVersionNotification.get()) n->SetActive(dc && dc->CheckVersion());
    // The animator is optional; without one the panel simply appears at once.
    if (auto* p = settingPanel.get())
        if (auto* a = p->GetComponent<engine::Animator>()) a->Play("Appear", -1, 0.0f);
    ShowSwitches();
    UpdateLanguage();
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popUpClip);
    if (auto* t = TestGroup.get()) t->SetActive(TestToolsAllowed());
    ShowAccount();
}

// Reached from the close button and from OnHide. The panel stays active during its closing
// animation, so activeSelf alone cannot tell that a close is already under way; closing_ does.
void SettingPanelController::OnClickClose() {
    auto* p = settingPanel.get();
    // A second close while it animates away (the back key, then a tap) takes no other entry.
    if (!p || !p->activeSelf() || closing_) return;
    // Set before the stack is popped, so if that call leads back into OnHide, the second pass
    // returns at the check above.
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    if (auto* a = p->GetComponent<engine::Animator>()) a->Play("Disappear", -1, 0.0f);
    engine::Ref<GameObject> panel(p);
    // The panel is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would live in the temporary lambda, which is gone by the time the wait
    // ends.
    StartRoutine([](engine::Ref<GameObject> panel) -> engine::Routine {
        // Leaves the closing animation 0.2 seconds before the panel is switched off.
        co_await engine::WaitForSeconds(0.2f);
        if (auto* o = panel.get()) o->SetActive(false);
    }(panel));
}

// Redraws all three rows from AudioController, whichever one changed. With no controller the rows
// keep their last look.
void SettingPanelController::ShowSwitches() {
    auto* audio = AudioController::instance();
    if (!audio) return;
    // The sprite names are references to this object's members, so a changed name is used at the
    // next redraw and no string is copied.
    struct Row { engine::Image* icon; SliderController* sw; bool on; const std::string& onSprite; const std::string& offSprite; };
    for (const Row& r : {Row{musicIcon.get(), musicSwitch.get(), audio->Music(), musicIconOn, musicIconOff},
                         Row{sfxIcon.get(), sfxSwitch.get(), audio->SFX(), sfxIconOn, sfxIconOff},
                         Row{vibrationIcon.get(), vibrationSwitch.get(), audio->Vibration(), vibrationIconOn,
                             vibrationIconOff}}) {
        if (r.icon) r.icon->sprite = r.on ? r.onSprite : r.offSprite;
        if (r.sw) r.sw->SetSlideValue(r.on ? 1 : 0);
    }
}

// Flips the value the controller holds, then redraws from the controller, so the switch shows the
// stored state and not merely the press. The sound and vibration handlers work the same way.
void SettingPanelController::ChangeMusic() {
    if (auto* audio = AudioController::instance()) audio->SetMusic(!audio->Music());
    ShowSwitches();
}

void SettingPanelController::ChangeSfx() {
    if (auto* audio = AudioController::instance()) audio->SetSFX(!audio->SFX());
    ShowSwitches();
}

void SettingPanelController::ChangeVibration() {
    if (auto* audio = AudioController::instance()) audio->SetVibration(!audio->Vibration());
    ShowSwitches();
}

// Replaces the "EN" that Build put on the button with the stored language code.
void SettingPanelController::UpdateLanguage() {
    if (auto* t = textLanguage.get()) t->text = Languages::StoredCode();
}

void SettingPanelController::OnClickLanguageBtn() {
    if (auto* l = languagesPanel.get()) l->OnShow(PopupParent());
}

// Build does not set openRateUs; the owner of the popup has to. Until then a press only writes a
// log line.
void SettingPanelController::OnClickRateUs() {
    if (openRateUs)
        openRateUs(PopupParent());
    else
        engine::Log::Info("Settings: no rating popup in this scene");
}

// Joins user id, device id, model, app version and paying type with underscores in the subject.
// The fixed text is already encoded, so only the inserted values go through Escape; a model "A B"
// becomes "A%20B". Without a DataController the user id and paying type are empty but their
// underscores stay, which keeps the order of the fields.
std::string SettingPanelController::FeedbackLink() const {
    auto& device = platform::Services::device();
    auto* dc = DataController::Instance.get();
    const std::string userId = dc ? dc->GetGameData().userID : std::string();
    const std::string payingType = dc ? dc->PayingType() : std::string();
    using platform::UriEscape;
    return "mailto:" + UriEscape::Escape(feedbackAddress) + "?subject=Quorvo%20Jambry%20Feedback_id_" +
           UriEscape::Escape(userId) + "_" + UriEscape::Escape(DeviceIdentity::UniqueIdentifier()) + "_" +
           UriEscape::Escape(device.model()) + "_" + UriEscape::Escape(DeviceIdentity::AppVersion()) + "_" +
           UriEscape::Escape(payingType) + "&body=Your%20feedback%20here:";
}

void SettingPanelController::OnClickContactUs() { platform::Services::device().OpenLink(FeedbackLink()); }
void SettingPanelController::OnClickNewVersion() { platform::Services::device().OpenLink(storeUrl); }
void SettingPanelController::OnclickPrivacy() { platform::Services::device().OpenLink(privacy); }

// An empty template means there is no gift code popup, and the settings stay open.
void SettingPanelController::OnClickGiftCodeBtn() {
    if (!GiftCodePanel) {
        engine::Log::Info("Settings: gift codes are not in this build yet");
        return;
    }
    engine::Instantiate(GiftCodePanel, PopupParent());
    // Switched off directly, not through OnClickClose, so neither the closing animation nor the
    // pop of the UI stack runs.
    if (auto* p = settingPanel.get()) p->SetActive(false);
}

// Opens the confirmation built from deleteAccountPanel; nothing is cleared by this press itself.
void SettingPanelController::OnClickDelete() {
    if (!Online()) {
        NoInternetPanel::Open(PopupParent());
        return;
    }
    engine::Instantiate(deleteAccountPanel, PopupParent());
}

void SettingPanelController::OnLoginClick() {
    if (signIn)
        signIn();
    else
        engine::Log::Info("Settings: no account service in this scene");
}

void SettingPanelController::OnClickLogOutBtn() {
    // The confirmation may be answered after this panel is gone, so the callback checks a Ref
    // before it calls back.
    engine::Ref<SettingPanelController> self(this);
    LogOutController::Open(PopupParent(), [self] {
        if (auto* s = self.get()) s->OnClickLogOut();
    });
}

// Runs once the player has confirmed. isClick blocks a second run while the scene change is under
// way, and it is set only after the online check so that an offline press does not use it up.
void SettingPanelController::OnClickLogOut() {
    if (isClick) return;
    if (!Online()) {
        // Nothing was started: the notice says why, and a later press may try again.
        NoInternetPanel::Open(PopupParent());
        return;
    }
    isClick = true;
    // The buttons are swapped by hand because the result should show at once, before the new scene
    // replaces the panel.
    if (auto* b = BtnFBLogin.get()) b->SetActive(true);
    if (auto* b = BtnFBLogged.get()) b->SetActive(false);
    // The account is signed out first, so no upload runs for it after this press.
    if (logOut) logOut();
    if (auto* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", false, false);
}

// Takes no confirmation and does not touch isClick or the buttons. Unlike OnClickLogOut it also
// leaves a mark in PlayerPrefs, written before the scene load so that the next scene can read it.
void SettingPanelController::OnLogoutApple() {
    if (!Online()) {
        NoInternetPanel::Open(PopupParent());
        return;
    }
    if (logOut) logOut();
    engine::PlayerPrefs::SetInt("account_status_changed", -1);
    if (auto* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", false, false);
}

// All three must hold: the build flag, an existing DataController and a test user. With no player
// data the answer is no.
bool SettingPanelController::TestToolsAllowed() {
    auto* dc = DataController::Instance.get();
    return testToolsBuild && dc && dc->IsTestUser();
}

// Checked again here although OnShow hides the group, because visibility is decided only at
// opening while the permission can change afterwards. The other two test handlers repeat the check
// for the same reason.
void SettingPanelController::OnClickCheatRuby() {
    if (!TestToolsAllowed()) return;
    if (auto* dc = DataController::Instance.get()) dc->CheatRuby();
}

void SettingPanelController::OnClickRemoveRuby() {
    if (!TestToolsAllowed()) return;
    if (auto* dc = DataController::Instance.get()) dc->RemoveRuby();
}

void SettingPanelController::OnClickClearAllData() {
    if (!TestToolsAllowed()) return;
    if (auto* dc = DataController::Instance.get()) dc->ResetAllData();
}

// An unset signedIn counts as signed out, and an unset accountText gives the local-only line. With
// the hooks from Build, a missing DatabaseController shows sign-in and the no-server text instead.
void SettingPanelController::ShowAccount() {
    const bool in = signedIn && signedIn();
    if (auto* b = BtnFBLogin.get()) b->SetActive(!in);
    if (auto* b = BtnFBLogged.get()) b->SetActive(in);
    if (auto* t = accountStatus.get()) t->text = accountText ? accountText() : B::Loc("account_local_only");
}

}  // namespace jambry
