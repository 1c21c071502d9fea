#pragma once
// The cloud copy of the save under the player's account: sign-in (as a guest or through the social
// provider, silently again at start-up), uploading the local save as one record at the account's
// uid, downloading it after a sign-in, and deciding between the two copies: the cloud copy is taken
// only when both are equally far and the cloud one is newer, or when the player chooses it in the
// account alert; local progress ahead on any measure is never overwritten on its own.
//
// The services answer on the main thread; their answers only fill the record and raise flags, and
// the per-frame step acts on the flags. Without a back end the game stays local and says so.
#include "core/account/DatabaseClient.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/CloudAccount.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace jambry {

class DatabaseController : public engine::Component {
public:
    // The first controller that woke; later ones remove their object.
    inline static engine::Ref<DatabaseController> Instance;

    // The account and record services; none: no back end, the game stays local.
    std::shared_ptr<platform::ICloudAccount> cloud;
    // The last downloaded record ("null" id: none).
    DatabaseClient data;
    // The login type stored once a download is decided: 1 social, 3 guest.
    int logintype = 2;
    // The social provider's token. Never stored or logged.
    std::string fbToken;
    bool pulldata = false, IsNewUser = false, isNoServerData = false, passiveAuthFailed = false, dataReady = false;
    engine::Template accountAlert, loadingOverlay;
    engine::Ref<engine::GameObject> activeLoadingPanel;
    // The signed-in account ("the current user"); none when signed out.
    platform::CloudSession session;

    enum class Upload { None, Sending, Saved, Failed };
    Upload lastUpload = Upload::None;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool HasBackend() const { return static_cast<bool>(cloud); }
    bool SignedIn() const { return session.valid(); }
    // One line for the settings: who is signed in and how the cloud copy stands, or that the game
    // keeps its progress on this device (and why).
    std::string AccountText() const;

    // A sign-in button: signs in, then reads the account's record (AuthAppleIDCallBack).
    // answered(false, why) when the sign-in itself failed; the overlay is gone by then.
    void SignIn(platform::CloudProvider provider, std::function<void(bool ok, std::string why)> answered = {});
    // At start-up for a player who was signed in: the account's session again, without a download.
    void PassiveLoginInFacebook();
    void LoginWithFaceBook() { SignIn(platform::CloudProvider::Social); }
    void AuthAppleIDCallBack(const platform::CloudSession& user);

    void PostData();
    void GetData(const std::string& user);
    void ProgressAfterLogin(bool writeOver);
    // The account alert's answer: the cloud copy, or the local one (which the cloud then mirrors).
    void ChooseCopy(bool cloudCopy);

    // Both sign the account out (uploads stop); the social one also drops the profile picture.
    void LogOutFacebook();
    void LogoutAppleId();
    void LogOut();

    // Deletes the signed-in account's record; done(true) at once when signed out.
    void ClearCloudRecord(std::function<void(bool ok)> done);

    void SpawnLoadingOverlay();
    void DespawnLoadingOverlay();

    // The record of the held player data as it is uploaded (tests).
    std::string RecordJson() const;

private:
    // Step 5: the decision between the downloaded copy and the local one.
    void Decide();
    // Keeps the local copy under the account: its id set and saved, the cloud copy updated, the
    // game prepared.
    void KeepLocal();
    // Whether the local copy may stand without asking: the downloaded one is ahead nowhere, and
    // where both are equally far it is not the newer one.
    bool LocalCopyStands(const GameData& local) const;
    // The account alert over the two copies; the game waits for the player's choice.
    void AskWhichCopy(const GameData& local);
    // Reads the account's record after the silent sign-in; decided on in the per-frame step.
    void ReadAtSilentSignIn();
    // A downloaded record of user, checked; none (logged) when unreadable or another account's.
    static std::optional<DatabaseClient> ParseRecord(const std::string& json, const std::string& user);
    // The record read for the silent sign-in at start-up waits for the main thread.
    bool silentReadReady_ = false;
    // Answers from before the latest sign-in or log-out are dropped.
    int generation_ = 0;
    // The account's cloud copy was read (or found absent) at this sign-in, or decided on earlier:
    // only then may an upload replace it.
    bool cloudKnown_ = false;
};

}  // namespace jambry
