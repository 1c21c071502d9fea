// Play and the player data start-up: the login type, the language code, the save file (missing,
// won, unreadable) and the first scene.
#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "core/LoginController.h"
#include "engine/Localization.h"
#include "engine/Nrbf.h"
#include "tests/support/Taps.h"
#include "tests/core/StartupFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using jambry::DataController;
using jambry::LoginController;

// Starts the game from its start scene, presses Play and checks what that leaves behind:
// preferences, the save file, logged events and the scene chosen. NewRun stands for another launch
// of the app; preferences and files that a test wrote earlier are the input of the next launch.
// The service links feed recorders in the fixture, which keep adding up over several launches
// unless a test clears them.
class Play : public coretest::StartupTest {
protected:
    Play() {
        // Keeps funnel, priority, action and user type, parted by slashes. An entry that ends in a
        // slash was logged with an empty user type.
        jambry::ServiceLinks::funnelLog = [this](const std::string& funnel, int priority, const std::string& action,
                                          const std::string&, const std::string&, const std::string& userType) {
            funnels.push_back(funnel + "/" + std::to_string(priority) + "/" + action + "/" + userType);
        };
        jambry::ServiceLinks::adjustLogLevel = [this](const std::string& token) { tokens.push_back(token); };
        jambry::ServiceLinks::logPayingType = [this] { ++payingTypeLogs; };
    }
    // Builds the start scene and taps Play before the reader would press it.
    LoginController* PressPlayNow() {
        LoadStart();
        auto* login = engine::FindObjectOfType<LoginController>();
        // The tap comes straight after the scene is loaded, ahead of the reader's automatic press,
        // so the tests here do not depend on the remote sequence.
        EXPECT_TRUE(testsupport::TapOn(engine::GameObject::FindByName("PlayBtn")));
        Frames(1);
        return login;
    }
    // Replaces the whole file with these exact bytes and bypasses the save format, so broken
    // content can be stored.
    void WriteRaw(const std::string& bytes) {
        std::ofstream(SavePath(), std::ios::binary) << bytes;
    }

    std::vector<std::string> funnels;
    std::vector<std::string> tokens;
    int payingTypeLogs = 0;
};

TEST_F(Play, FirstRunMakesAGuestPlayerAndOpensTheFirstLevelScene) {
    PressPlayNow();
    auto* dc = DataController::Instance.get();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LOGIN_TYPE"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsReadComic"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MAX_ENERGY"), 5);
    EXPECT_FALSE(dc->canAuthen);
    EXPECT_EQ(dc->currentChapter, 1);
    EXPECT_EQ(dc->_scene, "Restaurant1_1");
    EXPECT_EQ(tokens, std::vector<std::string>{"tjorvu"});
    // The Play event carries no user type, while the two first-open events after it already carry
    // f1.
    EXPECT_EQ(funnels, (std::vector<std::string>{"Level 1&2/2/Press playbutton/", "Drop Screen/1/First open/f1",
                                                 "Drop Res/1/First open/f1"}));
    EXPECT_EQ(payingTypeLogs, 1);
    auto saved = DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
    // The checks below dereference the decoded save, so an unreadable one must end the test here.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->userID, "device-under-test");
    EXPECT_EQ(saved->energy, 5);
    EXPECT_EQ(saved->payingType, "f1");
    EXPECT_TRUE(RunUntilScene("Restaurant1_1"));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Start"), nullptr);
}

TEST_F(Play, WonFirstLevelOpensTheHubWithoutFirstRunEvents) {
    PressPlayNow();
    ASSERT_TRUE(RunUntilScene("Restaurant1_1"));
    auto* dc = DataController::Instance.get();
    dc->SetLevelState(1, 1, 1);
    // The next launch learns of the won level from the file alone, so it must be saved before
    // NewRun.
    ASSERT_TRUE(dc->SaveData(false));

    NewRun();
    tokens.clear();
    funnels.clear();
    // The first launch stored this key; removing it shows that a launch with a won level does not
    // write it again.
    engine::PlayerPrefs::DeleteKey("MAX_ENERGY");
    PressPlayNow();
    EXPECT_EQ(DataController::Instance->_scene, "MainMenu");
    EXPECT_TRUE(tokens.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MAX_ENERGY"));
    // The single event left is the Play press itself; the first-open events stay away.
    EXPECT_EQ(funnels.size(), 1u);
    EXPECT_TRUE(RunUntilScene("MainMenu"));
}

TEST_F(Play, LoginTypeOfEarlierRuns) {
    struct Row {
        int loginType;
        bool canAuthen;
        bool signsInAgain;  // the account's session is asked for again, silently
    };
    // Type 1 may authenticate and asks for its session again, type 2 does neither, and type 3 asks
    // for the session although canAuthen stays false.
    for (const Row& r : std::vector<Row>{{1, true, true}, {2, false, false}, {3, false, true}}) {
        SCOPED_TRACE(r.loginType);
        NewRun();
        int signIns = 0;
        jambry::ServiceLinks::passiveSignIn = [&] { ++signIns; };
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", r.loginType);
        PressPlayNow();
        EXPECT_EQ(DataController::Instance->canAuthen, r.canAuthen);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LOGIN_TYPE"), r.loginType);
        EXPECT_EQ(signIns, r.signsInAgain ? 1 : 0);
        // The lambda refers to signIns, which ends with this round of the loop, so the link must
        // be emptied first.
        jambry::ServiceLinks::passiveSignIn = {};
    }
}

TEST_F(Play, RunsOncePerStartOfTheApp) {
    PressPlayNow();
    engine::Log::Capture log;
    // The second tap does reach the button; it is the handler that turns it down and logs so.
    EXPECT_TRUE(testsupport::TapOn(engine::GameObject::FindByName("PlayBtn")));
    Frames(60);  // the reader's own press comes too
    EXPECT_EQ(std::count(funnels.begin(), funnels.end(), "Level 1&2/2/Press playbutton/"), 1);
    EXPECT_TRUE(log.Contains("already pressed"));
    EXPECT_TRUE(RunUntilScene("Restaurant1_1"));
}

TEST_F(Play, UnreadableSaveIsKeptAsideAndThePlayerReset) {
    // Four ways to be unreadable: no save format at all, a proper container around an array
    // instead of an object, one around JSON that is cut short, and an empty file.
    const std::vector<std::string> bad{"not a save", engine::Nrbf::Write("[1,2]"), engine::Nrbf::Write("{\"xp\":"), ""};
    for (const auto& bytes : bad) {
        SCOPED_TRACE(bytes);
        NewRun();
        // The stored login type makes this look like a returning player, whose save ought to be
        // readable.
        engine::PlayerPrefs::SetInt("LOGIN_TYPE", 2);
        WriteRaw(bytes);
        engine::Log::Capture log;
        PressPlayNow();
        EXPECT_TRUE(log.Contains("data.dat.bad"));
        auto kept = engine::Files::ReadAll(data.path() / "data.dat.bad");
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, bytes) << "the bad file is kept as it was";
        auto fresh = DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
        ASSERT_TRUE(fresh) << "a new player is written";
        EXPECT_EQ(fresh->energy, 5);
        // The reset player has no won level, so Play leads to the first level scene and not to the
        // hub.
        EXPECT_EQ(DataController::Instance->_scene, "Restaurant1_1");
    }
}

TEST_F(Play, LanguageCodeIsStoredOnceFromTheCurrentLanguage) {
    LoadStart();
    Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language_code"), "EN");

    engine::PlayerPrefs::SetString("language_code", "FR");
    NewRun();
    LoadStart();
    Frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language_code"), "FR") << "never overwritten";

    // A language the table lacks stores nothing; a later start tries again.
    engine::PlayerPrefs::DeleteKey("language_code");
    // The current language is "sv", for which the table has no code.
    engine::Localization::SetLanguage("sv");
    NewRun();
    LoadStart();
    Frames(2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("language_code"));
    // The language setting outlives the test, so English is put back for the next one.
    engine::Localization::SetLanguage("en");
}

}  // namespace
