/*
 * Drives the demo's start-up as a chain of replies: the configuration comes first and sets the
 * environment, then the update check runs, and only then is the client initialized, which leads to
 * the login handler. Awake subscribes to the client's static events and OnDestroy removes the
 * subscriptions by id. A visit after g_initialized is set skips the chain and just refills the
 * texts.
 */
#include "sample/MainSampleController.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/VarkelCore.h"
#include "sdk/services/VarkelApp.h"
#include "sdk/services/VarkelUser.h"

namespace jambry::sample {

namespace {
bool g_initialized = false;  // the client is initialized once per run, not at every visit
}

void MainSampleController::Awake() {
    for (const char* key : {"VarkelTotalTimePlay", "is_first_session_time", "VarkelSessionTime"}) engine::PlayerPrefs::DeleteKey(key);
    engine::Ref<MainSampleController> self(this);
    // The event is static and outlives this component, so the id is kept for OnDestroy; without
    // the removal handlers would pile up with each visit.
    loginId_ = VarkelClientCore::OnLoginSuccess.Add([self] {
        if (auto* c = self.get()) c->OnLoginSuccess();
    });
    apiErrorId_ = VarkelClientCore::OnApiError.Add([](const std::string& url, std::int64_t status, const std::string& message) {
        engine::Log::Error("apiUrl: {} - {}", url, status);
        engine::Log::Error("error: {}", message);
    });
}

void MainSampleController::OnDestroy() {
    VarkelClientCore::OnLoginSuccess.Remove(loginId_);
    VarkelClientCore::OnApiError.Remove(apiErrorId_);
}

void MainSampleController::Start() {
    if (auto* ui = gameUI.get()) {
        ui->btnAdsInhouse->onClick.AddListener([] { engine::SceneManager::LoadScene("SampleAdsScene"); });
        ui->btnLeaderboard->onClick.AddListener([] { engine::SceneManager::LoadScene("LeaderBoardScene"); });
        ui->btnNotification->onClick.AddListener([] { engine::SceneManager::LoadScene("TestNotification"); });
    }
    auto* client = VarkelCore::ExistingInstance();
    if (!client) return;
    // On a return visit the login event may have fired before this component existed, so the
    // handler is called directly if the client is logged in. If the login is still under way, the
    // subscription made in Awake catches it.
    if (g_initialized) {
        OnConfig();
        if (client->IsLoggedIn()) OnLoginSuccess();
        return;
    }
    client->SetFunctionGetAdjustId(VarkelClientCore::AdjustIdProvider([] { return std::string("varkeliduser"); }));
    engine::Ref<MainSampleController> self(this);
    client->GetConfig([self](const ConfigResponse& reply) {
        // The environment is set even if the scene was left in the meantime. The rest of the chain
        // needs this controller; without it g_initialized stays false and the next visit asks for
        // the configuration again.
        if (auto* client = VarkelCore::ExistingInstance()) client->SetEnvironment(reply.environment);
        if (auto* c = self.get()) {
            c->OnConfig();
            c->CheckUpdate();
        }
    });
}

void MainSampleController::OnConfig() {
    auto* client = VarkelCore::ExistingInstance();
    auto* ui = gameUI.get();
    if (!client || !ui) return;
    const auto& info = client->GetLoginInfo();
    ui->txtDeviceId->text = "DeviceId: " + info.deviceId;
    ui->txtOS->text = "OS: " + std::to_string(info.os);
    ui->txtVersion->text = "Version: " + info.version;
    ui->txtPackageName->text = "PackageName: " + info.pkName;
    ui->txtSdkVersion->text = "SdkVersion: " + info.sdkVersion;
}

void MainSampleController::CheckUpdate() {
    engine::Ref<MainSampleController> self(this);
    auto text = [self](const std::string& t) {
        if (auto* c = self.get(); c && c->gameUI) c->gameUI->txtUpdateMessage->text = t;
    };
    // All three outcomes end in InitVarkel, so a failed check does not hold up the login. A
    // forceUpdate other than 0 or 1 leaves the message text as it was.
    VarkelApp::GetUpdate(
        "en",
        [self, text](const UpdateInfo& update) {
            if (update.forceUpdate == 1) text("Force: " + update.message);
            else if (update.forceUpdate == 0) text("Not Force: " + update.message);
            if (auto* c = self.get()) c->InitVarkel();
        },
        [self, text] {
            text("Nothing Update");
            if (auto* c = self.get()) c->InitVarkel();
        },
        [self, text](std::int64_t, const std::string& message) {
            engine::Log::Error("{}", message);
            text("Get Update Error: " + message);
            if (auto* c = self.get()) c->InitVarkel();
        });
}

void MainSampleController::InitVarkel() {
    auto* client = VarkelCore::ExistingInstance();
    // The flag is shared by all instances and set before Init, so a late reply to an earlier
    // controller's check cannot initialize the client twice.
    if (!client || g_initialized) return;
    g_initialized = true;
    client->SetUserClassify("userA");
    client->Init();
}

void MainSampleController::OnLoginSuccess() {
    if (auto* ui = gameUI.get()) ui->txtLoginStatus->text = "Varkel Logged";
    engine::Ref<MainSampleController> self(this);
    VarkelUser::GetProperties(
        [self](const UserProperties& properties) {
            if (auto* c = self.get(); c && c->gameUI) c->gameUI->txtIAPRevenue->text = engine::JsonDump(engine::ToJson(properties.data));
        },
        [](std::int64_t, const std::string& message) { engine::Log::Error("VarkelUser.GetProperties error: {}", message); });
    VarkelAnalytics::LogUserData("map_1", R"({"house":1,"leaf":2,"stone":10})");
}

}  // namespace jambry::sample
