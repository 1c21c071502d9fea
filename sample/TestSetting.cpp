/*
 * Listens for the SDK's configuration and login events from Awake until OnDestroy, logging each.
 * The ids returned by Add are kept because Remove needs them.
 */
#include "sample/TestSetting.h"

#include "engine/Log.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/VarkelSettings.h"

namespace jambry::sample {

void TestSetting::Awake() {
    engine::Log::Info("TestSetting created");
    configId_ = VarkelClientCore::OnGetConfig.Add([](const ConfigResponse& reply) {
        // Every value other than Development is logged as Production.
        engine::Log::Info("Environment: {}", reply.environment == Environment::Development ? "Development" : "Production");
    });
    loginId_ = VarkelClientCore::OnLoginSuccess.Add([] { engine::Log::Info("Login Varkel Success"); });
}

void TestSetting::Start() {
    engine::Log::Info("TestSetting started");
    // The settings are loaded only to see whether they exist; the result isn't kept.
    if (!VarkelSettings::LoadSettings()) engine::Log::Warning("TestSetting: the SDK settings asset is not there");
}

void TestSetting::OnDestroy() {
    VarkelClientCore::OnGetConfig.Remove(configId_);
    VarkelClientCore::OnLoginSuccess.Remove(loginId_);
}

}  // namespace jambry::sample
