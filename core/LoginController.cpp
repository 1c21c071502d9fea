/*
 * Settles the language when the start screen opens, then turns the first Play press into a loaded
 * game. Start stores a language code only if none is stored, and applies the stored choice each
 * time. OnBtnPlayClick sets the login type and user id in the preferences and data service before
 * it asks that service to load.
 */
#include "core/LoginController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/PlayerClassifyController.h"
#include "core/ServiceLinks.h"
#include "core/settings/Languages.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <cctype>

namespace jambry {

std::string LoginController::CurrentLanguageName() {
    std::string code = engine::Localization::CurrentLanguage();
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The two tables are parallel, so an entry must keep the same position in both: "fr" becomes
    // "FR" and returns "French".
    for (size_t i = 0; i < LANGUAGE_CODE.size(); ++i)
        if (code == LANGUAGE_CODE[i]) return LANGUAGE[i];
    return {};
}

void LoginController::Start() {
    // A language missing from the table stores nothing here.
    if (!engine::PlayerPrefs::HasKey("language_code")) {
        const std::string name = CurrentLanguageName();
        for (size_t i = 0; i < LANGUAGE.size(); ++i) {
            if (name == LANGUAGE[i]) {
                engine::PlayerPrefs::SetString("language_code", LANGUAGE_CODE[i]);
                break;
            }
        }
    }
    // The player's language from here on (English when the game has no texts for it).
    Languages::ApplyStored();
}

void LoginController::OnBtnPlayClick() {
    auto* dc = DataController::Instance.get();
    if (!dc) {
        engine::Log::Error("Play pressed without the data service");
        return;
    }
    if (playedFor_ == dc) {
        engine::Log::Info("Play was already pressed in this run; ignored");
        return;
    }
    // Set only once a data service exists, so a press that came too early can be repeated, and
    // before the work below, so a press during it is ignored.
    playedFor_ = dc;

    if (ServiceLinks::funnelLog) ServiceLinks::funnelLog("Level 1&2", 2, "Press playbutton", "", "", dc->PayingType());
    engine::PlayerPrefs::SetInt("IsReadComic", 1);
    // The first Play ever stores type 2 with the device identifier as user id; later runs keep the
    // stored type.
    if (!engine::PlayerPrefs::HasKey("LOGIN_TYPE")) {
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
        dc->SaveUserID(DeviceIdentity::UniqueIdentifier());
    } else if (engine::PlayerPrefs::GetInt("LOGIN_TYPE") == 1) {
        dc->canAuthen = true;
    }
    // A player signed in at the last run gets the account's session back (uploads need it).
    if (engine::PlayerPrefs::GetInt("LOGIN_TYPE", 2) != 2 && ServiceLinks::passiveSignIn) ServiceLinks::passiveSignIn();
    if (auto* audio = AudioController::instance()) audio->ResetAudio();
    dc->LoadData();
    if (auto* classify = PlayerClassifyController::Instance.get()) classify->UpdatePlayerClassifyLevel();
    if (ServiceLinks::logPayingType) ServiceLinks::logPayingType();
}

}  // namespace jambry
