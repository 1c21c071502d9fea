/*
 * Ties the local save to one record in an account's cloud storage. A sign-in gives a session, the
 * account's record is then read, and the answers raise flags that Update consumes; Decide then
 * keeps the local copy or opens an alert whose answer comes back through ChooseCopy. The silent
 * sign-in reads the record too, but shows no overlay. Two pieces of state guard this: generation_
 * drops answers that belong to an earlier session, and cloudKnown_ holds PostData back until the
 * account's copy has been read, found absent or decided on.
 */
#include "core/account/DatabaseController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/ServiceLinks.h"
#include "core/account/AccountAlert.h"
#include "core/dialogs/DialogBuild.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace jambry {

namespace {

using platform::CloudProvider;
using platform::CloudResult;

constexpr const char* kProviderKey = "account_provider";
// The social log-out creates this key; Update and Decide refresh it just when it exists, and
// Decide deletes it when there is no downloaded record.
constexpr const char* kStatusKey = "account_status_changed";


// Above every screen and popup, like the consent form.
engine::GameObject* Overlay(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("CloudLoadingOverlay", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = 950;
    engine::RectTransform::Stretch(root);
    DialogBuild::Root(root, "Panel");
    DialogBuild::Label(root->Find("Panel"), "Text", DialogBuild::Loc("account_waiting"), {0, 0}, {900, 120}, 48)->color =
        engine::Color::White();
    return root;
}

std::string ShortUid(const std::string& uid) { return uid.substr(0, 8); }

}  // namespace

void DatabaseController::Awake() {
    // A second controller destroys its object and stops before it touches the hooks; its OnDestroy
    // also returns early, because Instance is not this one.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    if (!loadingOverlay) loadingOverlay = Overlay;
    if (!accountAlert) accountAlert = AccountAlert::Template();
    // Both hooks look Instance up when they are called rather than holding this, so a call finds
    // either the live controller or none. Without one, clearing an account answers true.
    ServiceLinks::passiveSignIn = [] {
        if (auto* db = Instance.get()) db->PassiveLoginInFacebook();
    };
    ServiceLinks::clearCloudAccount = [](std::function<void(bool)> done) {
        if (auto* db = Instance.get())
            db->ClearCloudRecord(std::move(done));
        else
            done(true);
    };
}

void DatabaseController::OnDestroy() {
    if (Instance.get() != this) return;
    Instance = nullptr;
    ServiceLinks::passiveSignIn = {};
    ServiceLinks::clearCloudAccount = {};
}

std::string DatabaseController::AccountText() const {
    if (!cloud) return DialogBuild::Loc("account_no_server");
    // No session but a stored login type other than 2 reads as offline. The value 2, which is the
    // default and also what a log-out stores, reads as local only.
    if (!SignedIn()) {
        if (engine::PlayerPrefs::GetInt("LOGIN_TYPE", 2) != 2) return DialogBuild::Loc("account_offline");
        return DialogBuild::Loc("account_local_only");
    }
    const char* upload = lastUpload == Upload::Saved     ? "account_upload_saved"
                         : lastUpload == Upload::Failed  ? "account_upload_failed"
                         : lastUpload == Upload::Sending ? "account_upload_sending"
                                                         : "account_upload_none";
    const std::string who = session.provider == CloudProvider::Social
                                ? fmt::format("{} {}", DialogBuild::Loc("account_social_as"), cloud->AccountName(CloudProvider::Social))
                                : DialogBuild::Loc("account_guest_as");
    return fmt::format("{} ({}). {}", who, ShortUid(session.uid), DialogBuild::Loc(upload));
}

// ---- sign-in

void DatabaseController::SignIn(CloudProvider provider, std::function<void(bool, std::string)> answered) {
    if (!cloud) {
        engine::Log::Info("Cloud: no back end; the progress stays on this device");
        if (answered) answered(false, DialogBuild::Loc("account_no_server"));
        return;
    }
    SpawnLoadingOverlay();
    // Each sign-in or log-out raises the number, and the answer compares its own copy. Say this
    // call takes 4 and a log-out makes it 5: the answer still holding 4 is dropped and cannot
    // bring the old session back.
    const int gen = ++generation_;
    engine::Ref<DatabaseController> self(this);
    cloud->SignIn(provider, [self, gen, provider, answered](CloudResult r, platform::CloudSession s) {
        auto* me = self.get();
        if (!me) return;
        if (gen != me->generation_) return;  // signed out meanwhile
        if (r != CloudResult::Ok) {
            engine::Log::Warning("Cloud: sign-in failed ({})", platform::CloudResultName(r));
            me->DespawnLoadingOverlay();
            if (answered)
                answered(false, DialogBuild::Loc(r == CloudResult::Unreachable ? "account_unreachable" : "account_refused"));
            return;
        }
        me->session = s;
        me->logintype = provider == CloudProvider::Social ? 1 : 3;
        engine::PlayerPrefs::SetString(kProviderKey, provider == CloudProvider::Social ? "social" : "guest");
        if (answered) answered(true, {});
        me->AuthAppleIDCallBack(me->session);
    });
}

void DatabaseController::PassiveLoginInFacebook() {
    if (!cloud) {
        engine::Log::Info("Cloud: no back end; the progress stays on this device");
        return;
    }
    const CloudProvider provider =
        engine::PlayerPrefs::GetString(kProviderKey, "guest") == "social" ? CloudProvider::Social : CloudProvider::Guest;
    const int gen = ++generation_;
    engine::Ref<DatabaseController> self(this);
    cloud->SignIn(provider, [self, gen](CloudResult r, platform::CloudSession s) {
        auto* me = self.get();
        if (!me || gen != me->generation_) return;
        if (r == CloudResult::Ok) {
            engine::Log::Info("PassiveAuthen was Success.");
            me->session = s;
            // The account's copy may have moved on from another device since this one last
            // decided: it is read before anything replaces it.
            me->ReadAtSilentSignIn();
            return;
        }
        if (r == CloudResult::Refused) {
            engine::Log::Warning("PassiveAuthen was Failded.");
            me->passiveAuthFailed = true;
            return;
        }
        // Not a refusal: the account stays, its cloud copy is not updated in this run.
        engine::Log::Warning("Cloud: the account service is unreachable ({}); playing on this device",
                             platform::CloudResultName(r));
    });
}

void DatabaseController::AuthAppleIDCallBack(const platform::CloudSession& user) {
    SpawnLoadingOverlay();
    // An emptied record carries the id "null", which Decide takes as nothing downloaded. Clearing
    // it here keeps an earlier account's copy out of this decision.
    data = DatabaseClient{};
    cloudKnown_ = false;
    if (!cloud || !user.valid()) {
        dataReady = true;
        return;
    }
    const int gen = generation_;
    engine::Ref<DatabaseController> self(this);
    const std::string uid = user.uid;
    cloud->Read(user, uid, [self, gen, uid](CloudResult r, std::string json) {
        auto* me = self.get();
        if (!me) return;
        if (gen != me->generation_) {
            me->DespawnLoadingOverlay();
            return;
        }
        if (r == CloudResult::Ok && json.empty()) {
            me->isNoServerData = true;
        } else if (r == CloudResult::Ok) {
            engine::Log::Info("newUser.UserId snapshot {}", uid);
            // Just the presence of a record counts here. The text is not parsed; Update calls
            // GetData, which reads the record again.
            me->pulldata = true;
        } else if (r == CloudResult::Absent) {
            engine::Log::Info("newUser.UserId IsNewUser {}", uid);
            me->IsNewUser = true;
            me->cloudKnown_ = true;  // the account has no copy yet
        } else {
            engine::Log::Warning("Cloud: the account's record could not be read ({})", platform::CloudResultName(r));
            // data is still empty, so Decide falls back to the local copy, and cloudKnown_ stays
            // false, so PostData will not upload over a record that was not read.
            me->dataReady = true;
        }
    });
}

// ---- upload and download

std::string DatabaseController::RecordJson() const {
    auto* dc = Data();
    DatabaseClient record;
    record.ClientID = session.uid;
    if (dc) {
        record.gameData = dc->GetGameData();
        // The upload carries the save's own time, not the time of sending, which lets
        // LocalCopyStands compare it with a local SaveTime.
        record.DateTime = record.gameData.SaveTime;
    }
    engine::Json j;
    to_json(j, record);
    return engine::JsonDump(j);
}

void DatabaseController::PostData() {
    if (engine::PlayerPrefs::GetInt("LOGIN_TYPE", 2) == 2) return;
    auto* dc = Data();
    if (!cloud || !dc) return;
    if (!SignedIn()) {
        engine::Log::Info("Cloud: not signed in in this run; the cloud copy is not updated");
        return;
    }
    if (!cloudKnown_) {
        // The account's copy could not be read at this sign-in: it may be ahead, so it is kept.
        engine::Log::Info("Cloud: the account's copy was not read; it is not replaced");
        return;
    }
    // Only the signed-in account's own uid.
    if (dc->GetGameData().userID.empty()) dc->SaveUserID(session.uid);
    lastUpload = Upload::Sending;
    const int gen = generation_;
    engine::Ref<DatabaseController> self(this);
    // RecordJson runs after the SaveUserID step above, since it copies the game data as held at
    // this moment. The answer sets lastUpload just when no sign-in or log-out came between, so
    // AccountText speaks of the present account.
    cloud->Write(session, session.uid, RecordJson(), [self, gen](CloudResult r) {
        auto* me = self.get();
        if (!me || gen != me->generation_) return;
        me->lastUpload = r == CloudResult::Ok ? Upload::Saved : Upload::Failed;
        if (r != CloudResult::Ok) engine::Log::Warning("Cloud: the upload failed ({})", platform::CloudResultName(r));
    });
}

void DatabaseController::GetData(const std::string& user) {
    data = DatabaseClient{};  // nothing of an earlier read survives a failed one
    if (user.empty() || !cloud || user != session.uid) {
        engine::Log::Warning("Cloud: a record is read only at the signed-in account's own uid; the local one is used");
        dataReady = true;
        return;
    }
    const int gen = generation_;
    engine::Ref<DatabaseController> self(this);
    cloud->Read(session, user, [self, gen, user](CloudResult r, std::string json) {
        auto* me = self.get();
        if (!me) return;
        if (gen != me->generation_) {
            me->DespawnLoadingOverlay();
            return;
        }
        // Raised before the result is looked at: a failed or unreadable download must reach Decide
        // as well, with data still "null", or the overlay would stay up.
        me->dataReady = true;
        if (r != CloudResult::Ok) {
            engine::Log::Info("Cant download player data, use local one");
            return;
        }
        auto read = ParseRecord(json, user);
        if (!read) return;
        me->data = std::move(*read);
        me->cloudKnown_ = true;
    });
}

std::optional<DatabaseClient> DatabaseController::ParseRecord(const std::string& json, const std::string& user) {
    auto j = engine::JsonParse(json, nullptr, DataController::kMaxSaveBytes);
    DatabaseClient read;
    if (!j || !ReadDatabaseClient(*j, read)) {
        engine::Log::Error("Cloud: the account's record is unreadable; the local copy is used");
        return std::nullopt;
    }
    if (read.ClientID != user) {
        engine::Log::Error("Cloud: the downloaded record belongs to another account; the local copy is used");
        return std::nullopt;
    }
    read.gameData.UpdateBattePassData();
    return read;
}

// Shows no overlay and raises no flag on failure: the game goes on with the local copy, and
// cloudKnown_ stays false, which keeps PostData from replacing the record.
void DatabaseController::ReadAtSilentSignIn() {
    if (!cloud || !session.valid()) return;
    const int gen = generation_;
    const std::string user = session.uid;
    engine::Ref<DatabaseController> self(this);
    cloud->Read(session, user, [self, gen, user](CloudResult r, std::string json) {
        auto* me = self.get();
        if (!me || gen != me->generation_) return;
        if (r == CloudResult::Absent || (r == CloudResult::Ok && json.empty())) {
            me->cloudKnown_ = true;  // the account has no copy to lose
            return;
        }
        if (r != CloudResult::Ok) {
            // Not read: the copy is kept as it is for this run.
            engine::Log::Warning("Cloud: the account's record could not be read ({}); it is not replaced",
                                 platform::CloudResultName(r));
            return;
        }
        auto read = ParseRecord(json, user);
        if (!read) return;
        me->data = std::move(*read);
        // cloudKnown_ is not set yet: until Update has compared the copies, PostData must not
        // replace a cloud copy that may be ahead.
        me->silentReadReady_ = true;
    });
}

// ---- the per-frame step

void DatabaseController::Update() {
    // Flags are cleared before they are acted on, so each answer is handled once. The dataReady
    // test comes after pulldata, so a GetData that gives up at once is decided in the same frame.
    if (Instance.get() != this) return;
    auto* dc = Data();
    if (isNoServerData) {
        isNoServerData = false;
        if (engine::PlayerPrefs::HasKey(kStatusKey)) engine::PlayerPrefs::SetInt(kStatusKey, 1);
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", logintype);
        if (dc) {
            dc->SaveUserID(session.uid);
            dc->SaveData(dc->GetGameData());
            dc->PrepareGameData();
        }
        DespawnLoadingOverlay();
    }
    if (IsNewUser) {
        IsNewUser = false;
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 1);
        engine::PlayerPrefs::SetString("ath_user_id", session.uid);
        // The new account's id is held and saved now, so the uploads and later downloads use it.
        if (dc) {
            dc->SaveUserID(session.uid);
            dc->SaveData(dc->GetGameData());
        }
        DespawnLoadingOverlay();
        // Decide runs on the next frame because of the return below. data is "null" then, so it
        // keeps the local copy, and as cloudKnown_ was set for the absent record, PostData can
        // make the account's first upload.
        dataReady = true;
        return;
    }
    if (pulldata) {
        pulldata = false;
        GetData(session.uid);
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 1);
    }
    if (passiveAuthFailed) {
        passiveAuthFailed = false;
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
        session = {};
        cloudKnown_ = false;
    }
    if (dataReady) {
        dataReady = false;
        Decide();
    }
    if (silentReadReady_) {
        silentReadReady_ = false;
        // The game is already under way on the local copy: it goes on unless the player is asked.
        if (auto* dc = Data()) {
            // Nothing is uploaded at this point; the mark just lets the next PostData through.
            // When the player is asked instead, the mark waits for ChooseCopy.
            if (LocalCopyStands(dc->GetGameData())) cloudKnown_ = true;
            else AskWhichCopy(dc->GetGameData());
        }
    }
}

bool DatabaseController::LocalCopyStands(const GameData& local) const {
    // With equal progress the save times decide: a cloud time of 200 against a local 100 gives
    // false and the player is asked, while 100 against 100 lets the local copy stand.
    if (data.SameProgress(local)) return data.DateTime <= local.SaveTime;
    return data.CompareData(local) == -1;  // local is ahead somewhere and behind nowhere
}

// Opens the alert and returns at once. data must keep the downloaded record until ChooseCopy runs,
// since the choice is applied from it.
void DatabaseController::AskWhichCopy(const GameData& local) {
    if (accountAlert)
        if (auto* obj = engine::Instantiate(accountAlert, nullptr))
            if (auto* alert = obj->GetComponent<AccountAlert>()) alert->Init(local, data.gameData);
}

void DatabaseController::Decide() {
    auto* dc = Data();
    if (!dc) {
        DespawnLoadingOverlay();
        return;
    }
    dc->LoadLocalData();
    // Covers a new account, a failed or rejected download and a missing session alike.
    if (data.ClientID == "null") {
        engine::PlayerPrefs::DeleteKey(kStatusKey);
        KeepLocal();
        return;
    }
    if (engine::PlayerPrefs::HasKey(kStatusKey)) engine::PlayerPrefs::SetInt(kStatusKey, 1);
    // Must come before KeepLocal, whose PostData returns on type 2. For a guest it also replaces
    // the 1 that Update stored with 3.
    engine::PlayerPrefs::SetInt("LOGIN_TYPE", logintype);
    const GameData& local = dc->GetGameData();
    if (LocalCopyStands(local)) {
        KeepLocal();
        return;
    }
    // The cloud copy is ahead somewhere, or equally far and newer (its tickets, quests and pass
    // may differ): the player chooses, whatever this device's clock says.
    AskWhichCopy(local);
    DespawnLoadingOverlay();
}

void DatabaseController::KeepLocal() {
    if (auto* dc = Data()) {
        // The order matters: the account's id is set, then saved, then uploaded. PostData may
        // still decline when the cloud copy was not read; the game is prepared either way.
        if (SignedIn()) {
            dc->SaveUserID(session.uid);
            dc->SaveData(dc->GetGameData());
            PostData();
        }
        dc->PrepareGameData();
    }
    DespawnLoadingOverlay();
}

void DatabaseController::ProgressAfterLogin(bool writeOver) {
    cloudKnown_ = true;
    auto* dc = Data();
    if (!dc) return;
    dc->SaveUserID(data.ClientID);
    if (writeOver) {
        GameData adopted = data.gameData;
        // The id that ParseRecord checked goes into the copy, so the saved progress belongs to
        // this account whatever id the record's game data held.
        adopted.userID = data.ClientID;
        dc->SaveData(adopted);
        // Through the same reading as a save file (its migrations and the configuration's records).
        dc->LoadLocalData();
    }
    dc->PrepareGameData();
}

void DatabaseController::ChooseCopy(bool cloudCopy) {
    // A session that changed while the alert was open no longer matches the record's id; even a
    // choice of the cloud copy then falls through to KeepLocal.
    if (cloudCopy && data.ClientID != "null" && data.ClientID == session.uid) {
        ProgressAfterLogin(true);
        return;
    }
    // The player kept this device's copy over the account's record that was read.
    if (data.ClientID != "null" && data.ClientID == session.uid) cloudKnown_ = true;
    // The mark above has to be set first, because PostData inside KeepLocal is what replaces the
    // account's copy, and it stops without the mark.
    KeepLocal();
}

// ---- log-out and deletion

void DatabaseController::LogOutFacebook() {
    if (auto* levels = LevelDataController::instance.get()) levels->lastestPassedLevel.reset();
    engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
    engine::PlayerPrefs::SetInt(kStatusKey, 1);
    const auto pic = engine::Files::DataPath() / "profile_pic.png";
    if (engine::Files::Exists(pic)) engine::Files::Remove(pic);
    session = {};
    cloudKnown_ = false;
    // Answers still under way for the old session now miss on the number, so a late download
    // cannot fill data for a signed-out player.
    ++generation_;
    lastUpload = Upload::None;
}

void DatabaseController::LogoutAppleId() {
    engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
    if (auto* levels = LevelDataController::instance.get()) levels->lastestPassedLevel.reset();
    session = {};
    cloudKnown_ = false;
    ++generation_;
    lastUpload = Upload::None;
}

void DatabaseController::LogOut() {
    if (session.provider == CloudProvider::Social)
        LogOutFacebook();
    else
        LogoutAppleId();
}

void DatabaseController::ClearCloudRecord(std::function<void(bool)> done) {
    if (!cloud || !SignedIn()) {
        done(true);
        return;
    }
    // The answer needs just done, not the controller, so the caller hears the result even after a
    // log-out or once this object is gone.
    cloud->Delete(session, session.uid, [done](CloudResult r) {
        if (r != CloudResult::Ok) engine::Log::Warning("Cloud: the record could not be deleted ({})", platform::CloudResultName(r));
        done(r == CloudResult::Ok);
    });
}

// ---- overlay

void DatabaseController::SpawnLoadingOverlay() {
    // One sign-in asks for the overlay twice, in SignIn and in AuthAppleIDCallBack; removing the
    // earlier one first keeps a panel from being left with nothing pointing to it.
    if (auto* o = activeLoadingPanel.get()) engine::Destroy(o);
    if (!loadingOverlay) return;
    auto* obj = engine::Instantiate(loadingOverlay, nullptr);
    if (!obj) return;
    engine::DontDestroyOnLoad(obj);
    activeLoadingPanel = obj;
}

void DatabaseController::DespawnLoadingOverlay() {
    if (auto* o = activeLoadingPanel.get()) engine::Destroy(o);
    activeLoadingPanel = nullptr;
}

}  // namespace jambry
