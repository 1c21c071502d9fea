// The SDK's own start: settings asset, the persistent client object, the single instance and its
// decoy, and the automatic configuration and login after the first scene.
#include "engine/Assets.h"
#include "sdk/VarkelInitialization.h"
#include "sdk/wire/WireFormatters.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace jambry::sdktest {
namespace {

// Plays the SDK's start by hand: a settings file is written to a temporary directory and loaded,
// which creates the client object, and the runtime hook then fetches the configuration and logs
// in. Start state, asset root and client instance are shared by the whole process, so the fixture
// resets the start state before and after each test and puts the root back. Service addresses are
// pointed at the test back end after loading and before the hook, which is when requests begin.
class SdkStartupTest : public SdkClientTest {
protected:
    SdkStartupTest() { VarkelInitialization::Reset(); }
    ~SdkStartupTest() override {
        VarkelInitialization::Reset();
        engine::Assets::SetRoot(previousRoot);
    }
    void UseSettings(const std::string& json) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(assets.path() / "VarkelSettings.json") << json;
        engine::Assets::SetRoot(assets.path());
    }
    void StartByBothRoads(bool readerFirst);
    testsupport::TempDir assets;
    // Initialised before the constructor body runs, so it holds the root from before UseSettings
    // changes it.
    std::filesystem::path previousRoot = engine::Assets::Root();
};

TEST_F(SdkStartupTest, TheSettingsMakeThePersistentClientThatLogsInAfterTheFirstScene) {
    // The spaces around the id are trimmed on the way, as the login below carries "from-asset".
    UseSettings(R"({"appId":"  from-asset ","requestTimeOut":3,"backgroundInterval":7000,
                    "androidMAXUnitIds":[{"adName":"Reward","adUnitId":"r1"},{"adName":"Reward","adUnitId":"r2"}]})");
    VarkelInitialization::LoadSettings();
    DomainHelper::PointAllAt(backend.BaseUrl());
    ASSERT_TRUE(VarkelInitialization::IsInitialized());
    auto* core = VarkelCore::ExistingInstance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->gameObject()->name(), "VarkelObject");
    EXPECT_EQ(VarkelClientCore::GetInstance(), core);
    EXPECT_EQ(core->GetRequestTimeOut(), 3);
    // The settings name no content type, so this is the default.
    EXPECT_EQ(core->GetRequestContentType(), RequestContentType::MessagePack);
    EXPECT_EQ(VarkelInitialization::Settings()->GetMAXAdUnit("Reward")->adUnitId, "r2");  // the later one
    engine::Log::Capture capture;
    // An unknown name gives an empty result and a log entry, not an exception.
    EXPECT_FALSE(VarkelInitialization::Settings()->GetMAXAdUnit("Banner"));
    EXPECT_TRUE(capture.Contains("Not found MaxAdUnit with name: 'Banner'"));

    Frames(1);
    VarkelInitialization::OnRuntimeInitialized();
    ASSERT_TRUE(PumpUntil([&] { return core->IsLoggedIn(); }));
    EXPECT_EQ(backend.Logins().at(0).appId, "from-asset");
    EXPECT_EQ(RequestsTo("/api/config"), 1u);
    // The asset asked for 7000, so 5000 shows that the configuration reply overrides the asset.
    EXPECT_EQ(core->GetBackgroundInterval(), 5000);  // from the configuration reply
}

// Both start roads in the production environment (the configuration reply names it), the game's
// remote-configuration reader before or after the configuration road: one login, one version
// report, one start logged.
void SdkStartupTest::StartByBothRoads(bool readerFirst) {
    UseSettings(R"({"appId":"from-asset"})");
    VarkelInitialization::LoadSettings();
    DomainHelper::PointAllAt(backend.BaseUrl());
    auto* core = VarkelCore::ExistingInstance();
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(VarkelInitialization::IsInitialized());
    engine::Log::Capture capture;
    Frames(1);
    // At this point no configuration has been requested, so the reader's start has to bring up the
    // login and the later hook must not repeat it.
    if (readerFirst) VarkelInitialization::StartSdk(false);
    VarkelInitialization::OnRuntimeInitialized();
    // Both conditions are needed: with the reader first, the login can be complete before the
    // configuration has been requested.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/config") == 1 && core->IsLoggedIn(); }));
    // Here the client is already logged in, and a late start must leave that login alone.
    if (!readerFirst) VarkelInitialization::StartSdk(false);
    // A second login or version report would come later than the first, so time passes before
    // counting.
    PumpSeconds(1);
    EXPECT_EQ(backend.Logins().size(), 1u);
    EXPECT_EQ(RequestsTo("/api/app/setSDKVersion"), 1u);
    int starts = 0;
    // Adds 1 for each line that contains the text, as the comparison's bool turns into 0 or 1.
    for (const auto& line : capture.lines()) starts += line.text.find("Varkel Environment") != std::string::npos;
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(core->IsLoggedIn());
}

TEST_F(SdkStartupTest, TheReaderAfterTheConfigurationRoadKeepsItsLogin) { StartByBothRoads(false); }
TEST_F(SdkStartupTest, TheConfigurationRoadAfterTheReaderKeepsItsLogin) { StartByBothRoads(true); }

TEST_F(SdkStartupTest, SettingsWithoutAnAppIdMakeNoClient) {
    UseSettings(R"({"appId":""})");
    engine::Log::Capture capture;
    VarkelInitialization::LoadSettings();
    EXPECT_TRUE(capture.Contains("Varkel AppId is null or empty"));
    EXPECT_FALSE(VarkelInitialization::IsInitialized());
    EXPECT_EQ(VarkelCore::ExistingInstance(), nullptr);
    VarkelInitialization::OnRuntimeInitialized();  // nothing starts
    // Gives a wrongly started configuration or login time to show up before the request log is
    // checked.
    PumpSeconds(1);
    EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(SdkStartupTest, ADecoyStandsInUntilTheRealClientAndASecondRealOneGoes) {
    engine::Log::Capture capture;
    // Asking for the instance when there is none creates the decoy; asking again returns the same
    // one.
    VarkelCore* decoy = VarkelCore::Instance();
    EXPECT_TRUE(capture.Contains("Varkel is NOT set up!!!"));
    EXPECT_TRUE(decoy->isDecoy);
    EXPECT_EQ(decoy->gameObject()->name(), "Varkel Decoy");
    decoy->Init();  // no application id: no login
    EXPECT_EQ(VarkelCore::Instance(), decoy);

    // Adding a real client takes over the instance at once, without waiting for the decoy to be
    // destroyed.
    auto* real = engine::GameObject::Create("VarkelObject")->AddComponent<VarkelCore>();
    EXPECT_EQ(VarkelCore::Instance(), real);
    auto* second = engine::GameObject::Create("VarkelObject")->AddComponent<VarkelCore>();
    // The first real client wins: the newcomer marks itself as a duplicate and the instance stays
    // as it was.
    EXPECT_TRUE(second->destroyedAsDuplicate());
    // The references are taken while both objects still exist. After the next frame the raw
    // pointers must not be used, while a reference to a destroyed object tests as false.
    engine::Ref<VarkelCore> decoyRef(decoy), secondRef(second);
    Frames(1);
    EXPECT_FALSE(decoyRef);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(VarkelCore::Instance(), real);
    PumpSeconds(1);
    EXPECT_TRUE(backend.Logins().empty());
}

TEST(WireFormattersStartupTest, RegisteringTwiceRegistersOnce) {
    // Initialize has already registered the formatters, so the explicit call below reports that it
    // added nothing.
    VarkelCore::Initialize();
    EXPECT_TRUE(WireFormatters::IsRegistered());
    EXPECT_FALSE(WireFormatters::Register());
}

}  // namespace
}  // namespace jambry::sdktest
