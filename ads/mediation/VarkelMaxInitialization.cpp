/*
 * Brings the mediation service up and records its answer in static state. The startup hooks run
 * InitMaxSDK, which listens for the ready event and then starts the service; the handler stores
 * the configuration and sets the success flag.
 */
#include "ads/mediation/VarkelMaxInitialization.h"

#include "sdk/SdkAdLinks.h"
#include "ads/mediation/VarkelMaxCounterLog.h"
#include "ads/tracking/VarkelMaxInfo.h"
#include "ads/tracking/VarkelMaxTracking.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/AdNetwork.h"
#include "platform/Services.h"

namespace jambry {

void VarkelMaxInitialization::InitMaxSDK() {
    engine::Log::Info("Ads: initialising the mediation service");
    VarkelMaxCounterLog::CounterLog("00.Start_Init");
    auto& network = platform::Services::adNetwork();
    // Dropping the handler of an earlier call keeps one ready event from being handled twice.
    if (readyHandler_) network.onSdkInitialized.Remove(readyHandler_);
    // Added before Initialize, so that a ready event raised during that call is not missed.
    readyHandler_ = network.onSdkInitialized.Add([](const platform::AdSdkConfiguration& configuration) {
        sdkConfiguration = configuration;
        isInitSuccess = true;
        VarkelMaxCounterLog::CounterLog("01.Init_Success");
        engine::Log::Info("Ads: the mediation service is ready");
    });
    const auto settings = SdkAdLinks::Settings();
    // Without settings the service is still started, with an empty key.
    network.Initialize(settings ? settings->sdkKey : std::string());
}

void VarkelMaxInitialization::RegisterStartupHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::World::RegisterStartupHook(engine::StartupHook::BeforeSceneLoad, [] { InitMaxSDK(); });
    engine::World::RegisterStartupHook(engine::StartupHook::BeforeSceneLoad, [] { VarkelMaxTracking::Initialize(); });
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] { VarkelMaxInfo::SetMaxInfo(); });
}

void VarkelMaxInitialization::Reset() {
    isInitSuccess = false;
    sdkConfiguration = {};
    readyHandler_ = 0;
}

}  // namespace jambry
