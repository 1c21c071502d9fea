// The cloud copy of the save over a stand-in of the account service: the decision between the
// local and the cloud copy (a table over the conflict cases), unreadable or foreign records, a new
// account, the account alert's two answers, uploads only at the signed-in uid, log-out, and the
// silent sign-in at start-up.
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "core/account/AccountAlert.h"
#include "core/account/DatabaseController.h"
#include "engine/Input.h"
#include "engine/Files.h"
#include "engine/MainThread.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/support/Taps.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace jambry;
using platform::CloudProvider;
using platform::CloudResult;
using platform::CloudSession;

namespace {

// The uid that a successful sign-in to FakeCloud returns; the tests use a row of f digits for
// somebody else's account.
constexpr const char* kUid = "0123456789abcdef0123456789abcdef";

// Answers a frame later on the main thread, like the HTTP client; records what it was asked.
class FakeCloud : public platform::ICloudAccount {
public:
    CloudResult signIn = CloudResult::Ok;
    CloudResult read = CloudResult::Absent;
    // Sent with CloudResult::Ok alone; with another result the caller receives an empty string.
    std::string record;  // what a read answers with
    std::vector<std::pair<std::string, std::string>> writes;  // uid, json
    std::vector<std::string> reads, deletes;

    void SignIn(CloudProvider provider, std::function<void(CloudResult, CloudSession)> done) override {
        CloudSession s{kUid, "token-1", provider};
        // The answer is fixed when the call is made, so a test can change signIn for the next
        // attempt while this one is still on its way.
        const CloudResult r = signIn;
        engine::MainThread::Post([done, r, s] { done(r, r == CloudResult::Ok ? s : CloudSession{}); });
    }
    void Read(const CloudSession&, const std::string& uid, std::function<void(CloudResult, std::string)> done) override {
        reads.push_back(uid);
        const CloudResult r = read;
        const std::string body = record;
        engine::MainThread::Post([done, r, body] { done(r, r == CloudResult::Ok ? body : std::string()); });
    }
    void Write(const CloudSession&, const std::string& uid, std::string json, std::function<void(CloudResult)> done) override {
        // The upload is noted when it is asked for, not when it is answered. It does not change
        // record, so a later read still returns what the test put there.
        writes.emplace_back(uid, json);
        engine::MainThread::Post([done] { done(CloudResult::Ok); });
    }
    void Delete(const CloudSession&, const std::string& uid, std::function<void(CloudResult)> done) override {
        deletes.push_back(uid);
        engine::MainThread::Post([done] { done(CloudResult::Ok); });
    }
    std::string AccountName(CloudProvider) override { return "player-test"; }
};

class CloudSave : public coretest::DataTest {
protected:
    CloudSave() {
        // Links are static and may hold functions from an earlier test, so they are cleared before
        // this fixture adds its own.
        ServiceLinks::Clear();
        // Counts how often the game is prepared after a sign-in, which the tests use to see that
        // it happens once, and not while the alert is open.
        ServiceLinks::initiateQuest = [this] { ++prepared; };
        engine::GameObject::Create("UIController")->AddComponent<UIController>();
        LoadFresh();
        // The save starts under the device's own id, so a test can see it change to the account's
        // uid at sign-in.
        dc->SaveUserID("device-under-test");
        dc->SaveData(false);
        db = engine::GameObject::Create("DatabaseController")->AddComponent<DatabaseController>();
        cloud = std::make_shared<FakeCloud>();
        db->cloud = cloud;
    }
    // The link captures this fixture and must not outlast it.
    ~CloudSave() override { ServiceLinks::Clear(); }

    // A cloud record of the local save with changes.
    std::string CloudRecord(const std::function<void(GameData&)>& change, std::int64_t dateTime,
                            const std::string& id = kUid) {
        // The record starts from the local save as it is at this moment, so a test has to set its
        // local values before calling this.
        DatabaseClient c;
        c.ClientID = id;
        c.gameData = dc->GetGameData();
        c.gameData.userID = id;
        c.gameData.ticket3 = 4242;  // tells the copies apart where progress is equal
        // The change runs after the marker is set, so a case can also overwrite ticket3, as one of
        // the silent sign-in cases does.
        change(c.gameData);
        c.DateTime = dateTime;
        engine::Json j;
        to_json(j, c);
        return engine::JsonDump(j);
    }
    void SignIn() {
        db->SignIn(CloudProvider::Guest);
        // Sign-in, read and upload are answered one after another, each through a posted callback,
        // so a single frame would not finish the chain.
        Frames(6);
    }
    bool AlertOpen() const { return engine::FindObjectOfType<AccountAlert>() != nullptr; }
    bool OverlayUp() const { return db->activeLoadingPanel.get() != nullptr; }

    DatabaseController* db = nullptr;
    std::shared_ptr<FakeCloud> cloud;
    int prepared = 0;
};

TEST_F(CloudSave, TheDecisionBetweenTheCopies) {
    enum class Outcome { Cloud, Local, Alert };
    struct Row {
        const char* name;
        std::function<void(GameData&)> cloudChange;
        std::int64_t cloudAge;  // ticks the cloud copy is newer (+) or older (-) than the local one
        Outcome outcome;
    };
    // The copies are compared by progress first. Cloud ahead in one value is enough for the alert,
    // even if it is older or behind elsewhere: 600 gold against 500 but 99 experience against 100
    // still asks. Time decides just between equal copies, where a newer cloud asks and an older or
    // equally old one leaves the local copy.
    const Row rows[] = {
        {"local ahead in gold, cloud newer", [](GameData& g) { g.gold -= 100; }, 1000, Outcome::Local},
        {"local ahead in rubies, cloud older", [](GameData& g) { g.ruby -= 1; }, -1000, Outcome::Local},
        {"cloud ahead in experience", [](GameData& g) { g.xp += 50; }, -1000, Outcome::Alert},
        {"cloud ahead in levels", [](GameData& g) { g.levelStates[0].level += 1; }, 1000, Outcome::Alert},
        {"mixed: cloud more gold, less experience", [](GameData& g) { g.gold += 100; g.xp -= 1; }, 1000, Outcome::Alert},
        {"equal and cloud newer: the player is asked", [](GameData&) {}, 1000, Outcome::Alert},
        {"equal and cloud older", [](GameData&) {}, -1000, Outcome::Local},
        {"equal and the same time", [](GameData&) {}, 0, Outcome::Local},
    };
    for (const Row& r : rows) {
        dc->SetGold(500);
        dc->SetExperience(100);
        dc->SetRuby(20);
        // Cleared so that the marker 4242 can come from the cloud copy alone.
        dc->GetGameData().ticket3 = 0;
        dc->SaveUserID(kUid);  // this device's copy is already the account's
        dc->SaveData(false);
        // Taken after saving, because cloudAge is added to this SaveTime to place the cloud copy
        // before or after it.
        const GameData local = dc->GetGameData();
        cloud->read = CloudResult::Ok;
        cloud->record = CloudRecord(r.cloudChange, local.SaveTime + r.cloudAge);
        cloud->writes.clear();
        prepared = 0;
        SignIn();
        const GameData now = dc->GetGameData();
        EXPECT_FALSE(OverlayUp()) << r.name;
        switch (r.outcome) {
            case Outcome::Cloud:
                EXPECT_EQ(now.ticket3, 4242) << r.name << ": the cloud copy is taken";
                EXPECT_EQ(prepared, 1) << r.name;
                break;
            case Outcome::Local:
                EXPECT_EQ(now.gold, local.gold) << r.name;
                EXPECT_EQ(now.ruby, local.ruby) << r.name;
                EXPECT_NE(now.ticket3, 4242) << r.name << ": the local copy stays";
                ASSERT_EQ(cloud->writes.size(), 1u) << r.name << ": the cloud copy now mirrors the local one";
                EXPECT_EQ(cloud->writes[0].first, kUid);
                EXPECT_EQ(prepared, 1) << r.name;
                break;
            case Outcome::Alert:
                EXPECT_TRUE(AlertOpen()) << r.name;
                EXPECT_EQ(now.gold, local.gold) << r.name << ": nothing is taken before the player chooses";
                EXPECT_EQ(prepared, 0) << r.name << ": the game is not prepared while the alert is up";
                EXPECT_TRUE(cloud->writes.empty()) << r.name;
                break;
        }
        EXPECT_EQ(now.userID, kUid) << r.name << ": the account's id is held";
        // An open alert is closed before the next row, so that AlertOpen there speaks for that
        // row's sign-in.
        if (auto* alert = engine::FindObjectOfType<AccountAlert>()) {
            Frames(1);
            EXPECT_TRUE(testsupport::TapOn(testsupport::ShownNamed(alert->gameObject(), "CloseBtn"))) << r.name;
        }
        Frames(2);
        // The next row then starts signed out and goes through the whole sign-in again.
        db->LogOut();
    }
}

TEST_F(CloudSave, AnUnreadableOrForeignRecordKeepsTheLocalCopyAndEndsTheOverlay) {
    dc->SetGold(777);
    dc->SaveData(false);
    // Five ways a record can be unusable, from broken text to a well-formed save under another id.
    // The last is far ahead in gold, 99999 against 777, and in time, so its id is the one reason
    // to refuse it.
    const std::pair<const char*, std::string> records[] = {
        {"not JSON", "{not json"},
        {"an array", "[1,2,3]"},
        {"empty object", "{}"},
        {"no game data", R"({"ClientID":"0123456789abcdef0123456789abcdef","DateTime":1})"},
        {"another account's", CloudRecord([](GameData& g) { g.gold = 99999; }, 1LL << 62, "ffffffffffffffffffffffffffffffff")},
    };
    for (const auto& [name, record] : records) {
        cloud->read = CloudResult::Ok;
        cloud->record = record;
        cloud->writes.clear();
        SignIn();
        EXPECT_FALSE(OverlayUp()) << name;
        EXPECT_FALSE(AlertOpen()) << name;
        EXPECT_EQ(dc->Gold(), 777) << name;
        // An unheld record shows as the text null in ClientID, not as an empty string.
        EXPECT_EQ(db->data.ClientID, "null") << name << ": nothing of the bad record is held";
        EXPECT_TRUE(cloud->writes.empty()) << name << ": an unread cloud copy is not replaced";
        // The account is signed in at this point, so a plain PostData would normally upload;
        // having failed to read the cloud copy is what holds it back.
        db->PostData();
        Frames(2);
        EXPECT_TRUE(cloud->writes.empty()) << name << ": not by a later upload either";
        db->LogOut();
    }
    // A failed read is the same: the local copy is used and nothing is uploaded over the cloud.
    cloud->read = CloudResult::Unreachable;
    // The foreign record from the loop is still set, but an unreachable read does not hand it
    // over.
    SignIn();
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(dc->Gold(), 777);
    EXPECT_TRUE(cloud->writes.empty());
}

TEST_F(CloudSave, ANewAccountKeepsItsIdAndGetsTheLocalProgress) {
    dc->SetGold(1234);
    dc->SaveData(false);
    cloud->read = CloudResult::Absent;
    SignIn();
    // LOGIN_TYPE is 1 while an account is in use and 2 after LogOut, as checked further down.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LOGIN_TYPE"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("ath_user_id"), kUid);
    EXPECT_EQ(dc->GetGameData().userID, kUid);
    // The file itself is decoded, since the id in memory alone would be lost at the next start.
    auto saved = DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userID, kUid) << "the id is saved, so later runs upload at the same uid";
    ASSERT_EQ(cloud->writes.size(), 1u);
    EXPECT_EQ(cloud->writes[0].first, kUid);
    auto j = engine::JsonParse(cloud->writes[0].second);
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["ClientID"], kUid);
    // The id stands at the top level of the uploaded record and the progress below GameData.
    EXPECT_EQ((*j)["GameData"]["gold"], 1234);
    EXPECT_EQ(db->lastUpload, DatabaseController::Upload::Saved);
    EXPECT_FALSE(OverlayUp());

    // Signed out, nothing is uploaded any more.
    db->LogOut();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LOGIN_TYPE"), 2);
    db->PostData();
    Frames(2);
    // Still the one upload made by the sign-in.
    EXPECT_EQ(cloud->writes.size(), 1u);
}

TEST_F(CloudSave, TheAlertTakesTheChosenCopyOrKeepsTheLocalOne) {
    // tap is an index into the alert's toggles, 0 for the cloud copy and 1 for this device's; -1
    // goes with the case that closes the alert without choosing.
    struct Case { const char* name; int tap; bool close; bool cloudTaken; };
    for (Case c : {Case{"continue with the cloud copy", 0, false, true}, Case{"continue with this device's", 1, false, false},
                   Case{"close", -1, true, false}}) {
        dc->SetGold(100);
        dc->SaveData(false);
        const GameData local = dc->GetGameData();
        cloud->read = CloudResult::Ok;
        // The cloud copy is 10 ticks older but has 900 gold against 100, and being ahead is what
        // brings up the alert.
        cloud->record = CloudRecord([](GameData& g) { g.gold = 900; }, local.SaveTime - 10);
        prepared = 0;
        SignIn();
        auto* alert = engine::FindObjectOfType<AccountAlert>();
        ASSERT_TRUE(alert) << c.name;
        Frames(1);
        EXPECT_FALSE(alert->continueBtn->interactable) << "no choice yet";
        ASSERT_TRUE(testsupport::TapOn(alert->continueBtn->gameObject()));  // dimmed, it takes the tap and does nothing
        Frames(1);
        EXPECT_TRUE(AlertOpen()) << "Continue waits for a choice";
        if (c.close) {
            ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(alert->gameObject(), "CloseBtn")));
        } else {
            // Choosing a toggle is what makes Continue interactable; the copy itself is not
            // applied until Continue is tapped.
            ASSERT_TRUE(testsupport::TapOn(alert->toogles[static_cast<std::size_t>(c.tap)]->gameObject())) << c.name;
            Frames(1);
            EXPECT_TRUE(alert->toogles[static_cast<std::size_t>(c.tap)]->isOn()) << c.name;
            EXPECT_TRUE(alert->continueBtn->interactable);
            ASSERT_TRUE(testsupport::TapOn(alert->continueBtn->gameObject()));
        }
        Frames(2);
        EXPECT_FALSE(AlertOpen()) << c.name;
        // Closing counts as keeping this device's copy: gold stays at 100, yet the save still
        // takes the account's uid.
        EXPECT_EQ(dc->Gold(), c.cloudTaken ? 900 : 100) << c.name;
        EXPECT_EQ(dc->GetGameData().userID, kUid) << c.name;
        EXPECT_EQ(prepared, 1) << c.name << ": the game is prepared once";
        db->LogOut();
    }
}

TEST_F(CloudSave, UploadsGoOnlyToTheSignedInUidAndNeverWhileSignedOut) {
    engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
    db->PostData();
    Frames(2);
    EXPECT_TRUE(cloud->writes.empty()) << "signed out";
    // The preference says signed in, as it would after a restart, but without a session there is
    // no uid to upload to. Both conditions are needed.
    engine::PlayerPrefs::SetInt("LOGIN_TYPE", 1);
    db->PostData();
    Frames(2);
    EXPECT_TRUE(cloud->writes.empty()) << "no session in this run";
    db->GetData("");
    // Checked without running a frame, because FakeCloud notes a read as soon as it is asked for.
    EXPECT_TRUE(cloud->reads.empty()) << "an empty id is refused";
    db->GetData("ffffffffffffffffffffffffffffffff");
    EXPECT_TRUE(cloud->reads.empty()) << "another account's id is refused";
}

TEST_F(CloudSave, TheSilentSignInAtStartKeepsOrDropsTheAccount) {
    struct Case { CloudResult answer; int loginTypeAfter; bool session; };
    // A refusal drops the account, so LOGIN_TYPE becomes 2. An unreachable service says nothing
    // about the account: the preference stays at 1, but this run has no session.
    for (Case c : {Case{CloudResult::Ok, 1, true}, Case{CloudResult::Refused, 2, false},
                   Case{CloudResult::Unreachable, 1, false}}) {
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 1);
        // Emptying the session acts as a restart, where just the stored LOGIN_TYPE is left from
        // the earlier sign-in.
        db->session = {};
        cloud->signIn = c.answer;
        ServiceLinks::passiveSignIn();
        Frames(3);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LOGIN_TYPE"), c.loginTypeAfter) << platform::CloudResultName(c.answer);
        EXPECT_EQ(db->SignedIn(), c.session) << platform::CloudResultName(c.answer);
    }
    // Signed in again silently, uploads go to the account.
    cloud->signIn = CloudResult::Ok;
    engine::PlayerPrefs::SetInt("LOGIN_TYPE", 1);
    ServiceLinks::passiveSignIn();
    Frames(3);
    db->PostData();
    Frames(2);
    // One write in total means that the silent sign-ins above uploaded nothing themselves; it
    // comes from PostData.
    ASSERT_EQ(cloud->writes.size(), 1u);
    EXPECT_EQ(cloud->writes[0].first, kUid);
}

// The silent sign-in at start reads the account's record before an upload may replace it: a copy
// that moved on elsewhere (ahead somewhere, or equally far and newer) brings up the alert, and
// nothing is uploaded over it meanwhile.
TEST_F(CloudSave, TheSilentSignInReadsTheRecordFirstAndAsksWhenItDiffers) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> cloudChange;
        std::int64_t cloudAge;
        bool ask;
    };
    // The first case sets ticket3 back to 0 so that the record looks like this device's own
    // upload. The other changes match the decision table: 350 gold against 300 asks although it is
    // older, and equal progress asks when the cloud is newer.
    const Case cases[] = {
        {"the record this device uploaded", [](GameData& g) { g.ticket3 = 0; }, 0, false},
        {"local ahead", [](GameData& g) { g.gold -= 50; }, 1000, false},
        {"cloud ahead in gold", [](GameData& g) { g.gold += 50; }, -1000, true},
        {"equally far and newer", [](GameData&) {}, 1000, true},
    };
    for (const Case& c : cases) {
        dc->SetGold(300);
        dc->SaveUserID(kUid);
        dc->SaveData(false);
        const GameData local = dc->GetGameData();
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 1);
        db->session = {};
        cloud->signIn = CloudResult::Ok;
        cloud->read = CloudResult::Ok;
        cloud->record = CloudRecord(c.cloudChange, local.SaveTime + c.cloudAge);
        // The counts below are per case, so calls from the previous one must not remain.
        cloud->reads.clear();
        cloud->writes.clear();
        ServiceLinks::passiveSignIn();
        Frames(4);
        // The silent sign-in has to read the record exactly once, whether or not it then asks.
        ASSERT_EQ(cloud->reads.size(), 1u) << c.name;
        EXPECT_EQ(AlertOpen(), c.ask) << c.name;
        db->PostData();  // the next win's upload
        Frames(2);
        // While the question is open this upload is held back; without a question it goes through
        // as usual.
        EXPECT_EQ(cloud->writes.size(), c.ask ? 0u : 1u) << c.name;
        EXPECT_EQ(dc->Gold(), 300) << c.name << ": nothing is taken before the player chooses";
        if (auto* alert = engine::FindObjectOfType<AccountAlert>()) {
            alert->toogles[1]->SetIsOn(true);  // this device's copy
            Frames(1);
            ASSERT_TRUE(engine::Input::Tap(alert->continueBtn->gameObject()->Path())) << c.name;
            Frames(2);
            // The count goes from 0 to 1 without another PostData: answering the alert sends the
            // kept copy by itself.
            EXPECT_EQ(cloud->writes.size(), 1u) << c.name << ": the kept copy goes up";
        }
        db->LogOut();
    }
}

TEST_F(CloudSave, ClearingTheDataDeletesTheSignedInAccountsRecordOnly) {
    bool ok = false;
    // With nobody signed in the answer arrives during the call, so ok is checked before a frame
    // has run.
    ServiceLinks::clearCloudAccount([&](bool r) { ok = r; });
    EXPECT_TRUE(ok) << "signed out: nothing to delete";
    EXPECT_TRUE(cloud->deletes.empty());
    cloud->read = CloudResult::Absent;
    SignIn();
    // Set back to false, otherwise the earlier true would hide a missing second answer.
    ok = false;
    ServiceLinks::clearCloudAccount([&](bool r) { ok = r; });
    Frames(2);
    EXPECT_TRUE(ok);
    ASSERT_EQ(cloud->deletes.size(), 1u);
    EXPECT_EQ(cloud->deletes[0], kUid);
}

TEST_F(CloudSave, WithoutABackEndTheGameStaysLocalAndSaysSo) {
    db->cloud.reset();
    // Both start as the opposite of what is expected, so a callback that is not run cannot pass.
    bool answered = false, ok = true;
    db->SignIn(CloudProvider::Social, [&](bool r, std::string why) {
        answered = true;
        ok = r;
        EXPECT_FALSE(why.empty());
    });
    // Without a back end SignIn answers before it returns, so no frames are run and the overlay
    // must already be gone.
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(OverlayUp());
    EXPECT_NE(db->AccountText().find("device"), std::string::npos) << db->AccountText();
}

}  // namespace
