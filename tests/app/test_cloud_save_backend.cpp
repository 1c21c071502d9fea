// The cloud save against jambry-backend on loopback: a guest signs in and the progress is uploaded,
// the local data is wiped, a second sign-in of the same device finds the cloud copy ahead, and
// choosing it in the account alert brings the progress back.
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "core/account/AccountAlert.h"
#include "core/account/DatabaseController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/MainThread.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/CloudAccount.h"
#include "platform/Http.h"
#include "server/AccountService.h"
#include "server/Backend.h"
#include "tests/support/Taps.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace jambry;

namespace {

class CloudSaveBackend : public coretest::DataTest {
protected:
    CloudSaveBackend() {
        ServiceLinks::Clear();
        backend::BackendOptions options;
        options.dataDir = serverData.path();
        server = std::make_unique<backend::Backend>(options);
        port = server->Start(0).value_or(0);
        engine::GameObject::Create("UIController")->AddComponent<UIController>();
        LoadFresh();
        db = engine::GameObject::Create("DatabaseController")->AddComponent<DatabaseController>();
        db->cloud = std::make_shared<platform::HttpCloudAccount>(server->BaseUrl(), data.str());
    }
    ~CloudSaveBackend() override {
        engine::Background::WaitIdle();
        server->Stop();
        ServiceLinks::Clear();
    }
    // Frames until pred holds (the HTTP answers come back on the worker pool); false after 10 s.
    template <class P>
    bool Until(P pred) {
        for (int i = 0; i < 1000 && !pred(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(1);
        }
        return pred();
    }
    bool Settled() { return !db->activeLoadingPanel && db->lastUpload != DatabaseController::Upload::Sending; }

    testsupport::TempDir serverData;
    std::unique_ptr<backend::Backend> server;
    int port = 0;
    DatabaseController* db = nullptr;
};

TEST_F(CloudSaveBackend, SignInUploadWipeAndSignInAgainBringsTheProgressBack) {
    ASSERT_NE(port, 0);
    dc->SetGold(4321);
    dc->SetLevelState(1, 1, 3);
    dc->SetLevelState(1, 2, 2);
    dc->SaveData(false);

    db->SignIn(platform::CloudProvider::Guest);
    ASSERT_TRUE(Until([&] { return db->SignedIn() && db->lastUpload == DatabaseController::Upload::Saved; }));
    const std::string uid = db->session.uid;
    EXPECT_TRUE(backend::AccountService::IsUid(uid));
    EXPECT_EQ(dc->GetGameData().userID, uid);
    const auto file = server->Accounts().RecordFile(uid);
    ASSERT_TRUE(file && engine::Files::Exists(*file)) << "the progress is in the account's record";

    // Log out and wipe this device's progress.
    db->LogOut();
    dc->ResetData();
    ASSERT_EQ(dc->GetLevelState(1, 2), 0);
    ASSERT_NE(dc->Gold(), 4321);

    // The same device signs in again: its guest account, whose cloud copy is ahead.
    db->SignIn(platform::CloudProvider::Guest);
    ASSERT_TRUE(Until([&] { return engine::FindObjectOfType<AccountAlert>() != nullptr; }));
    EXPECT_EQ(db->session.uid, uid);
    auto* alert = engine::FindObjectOfType<AccountAlert>();
    EXPECT_EQ(alert->remoteGold->text, "4321");
    Frames(2);
    if (!alert->toogles[0]->isOn()) {
        ASSERT_TRUE(testsupport::TapOn(alert->toogles[0]->gameObject()));  // the cloud copy
    }
    Frames(1);
    EXPECT_TRUE(alert->toogles[0]->isOn());
    ASSERT_TRUE(testsupport::TapOn(alert->continueBtn->gameObject()));
    Frames(2);
    EXPECT_EQ(dc->Gold(), 4321);
    EXPECT_EQ(dc->GetLevelState(1, 2), 2);
    EXPECT_EQ(dc->GetGameData().userID, uid);
    auto saved = DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gold, 4321) << "the restored progress is saved on the device";
    EXPECT_TRUE(Until([&] { return Settled(); }));
}

TEST_F(CloudSaveBackend, WithTheBackEndDownTheSignInFailsAndTheGameStaysLocal) {
    server->Stop();
    dc->SetGold(50);
    bool answered = false, ok = true;
    db->SignIn(platform::CloudProvider::Social, [&](bool r, std::string) {
        answered = true;
        ok = r;
    });
    ASSERT_TRUE(Until([&] { return answered; }));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(db->SignedIn());
    EXPECT_FALSE(db->activeLoadingPanel) << "the overlay ends";
    EXPECT_EQ(dc->Gold(), 50);
}

}  // namespace
