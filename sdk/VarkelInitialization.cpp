/*
 * Brings the SDK up in two stages. Before the first scene, LoadSettings reads the settings, sets
 * the service addresses and creates the configured client. After that scene, the configuration
 * reply picks the environment and starts the client, provided the settings ask for it; otherwise
 * the game starts it through StartSdk. Both roads meet in StartClient, which remembers the client
 * and environment it last started so that a repeat does no work.
 */
#include "sdk/VarkelInitialization.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelCore.h"
#include "sdk/Utils.h"
#include "sdk/VarkelEventSink.h"
#include "sdk/wire/PlatformDeviceQuery.h"

namespace jambry {

namespace {
std::optional<std::string> g_backendUrl;
}

const std::optional<VarkelSettings>& VarkelInitialization::Settings() {
    // loaded_ is kept apart from the optional so that a load that found nothing is remembered too
    // and not tried again on each call.
    if (!loaded_) {
        _varkelSettings = VarkelSettings::LoadSettings();
        loaded_ = true;
    }
    return _varkelSettings;
}

// The start-up hooks stay registered, since their flag lives inside RegisterStartupHooks. The
// back-end address is dropped, so a run that needs it must pass it again.
void VarkelInitialization::Reset() {
    _initialized = false;
    autoInit = false;
    _varkelSettings.reset();
    loaded_ = false;
    startedIn_.reset();
    startedClient_ = nullptr;
    g_backendUrl.reset();
}

// The hooks are registered once per process; a later call only changes the back-end address.
void VarkelInitialization::RegisterStartupHooks(std::optional<std::string> backendUrl) {
    g_backendUrl = std::move(backendUrl);
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::World::RegisterStartupHook(engine::StartupHook::BeforeSceneLoad, [] { VarkelCore::Initialize(); });
    engine::World::RegisterStartupHook(engine::StartupHook::BeforeSceneLoad, [] { LoadSettings(); });
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] { OnRuntimeInitialized(); });
}

void VarkelInitialization::LoadSettings() {
    const auto& settings = Settings();
    if (!settings) {
        engine::Log::Error("Varkel Setting is not created");
        _initialized = false;
        return;
    }
    DomainHelper::SetAllowPlainHttp(settings->allowPlainHttp);
    DomainHelper::Load(settings->domains, settings->domainVarkelConfig);
    // Must follow Load, which would otherwise put the addresses from the settings back over the
    // override.
    if (g_backendUrl) DomainHelper::PointAllAt(*g_backendUrl);
    if (settings->appId.empty()) {
        engine::Log::Error("Varkel AppId is null or empty");
        return;
    }
    autoInit = settings->autoInit;
    LoginInfo::SetDeviceQuery(PlatformDeviceQuery::Make(Utils::GetPackageName()));
    auto* go = engine::GameObject::Create("VarkelObject");
    auto* core = go->AddComponent<VarkelCore>();
    core->SetAppId(settings->appId);
    core->SetLogRuntime(settings->logRuntime);
    core->SetRequestTimeOut(settings->requestTimeOut);
    core->SetBackgroundInterval(settings->backgroundInterval);
    core->SetBackgroundIntervalMax(settings->backgroundIntervalMax);
    core->SetFirebaseInfo(settings->firebaseSDKVersion);
    core->SetGeoLookupUrl(g_backendUrl ? DomainHelper::domainVarkel + "/api/geo" : settings->geoLookupUrl);
    // The base class holds its own instance reference, separate from the one VarkelCore claims in
    // Awake, so it is set here as well.
    VarkelClientCore::SetInstance(core);
    _initialized = true;
    ISdkEventSink::Register(std::make_shared<VarkelEventSink>());
}

void VarkelInitialization::GetVarkelConfig() {
    if (!_initialized || !autoInit) return;
    VarkelCore::Instance()->GetConfig([](const ConfigResponse& reply) { StartClient(reply.environment); });
}

void VarkelInitialization::StartSdk(bool development) {
    // Stops before StartClient, whose call to Instance would create a decoy when no client exists.
    if (!_initialized) {
        engine::Log::Info("Varkel is not set up; the SDK does not start");
        return;
    }
    StartClient(development ? Environment::Development : Environment::Production);
}

void VarkelInitialization::StartClient(Environment environment) {
    auto* client = VarkelCore::Instance();
    // Both must match. Starting in Production twice does nothing the second time, while
    // Development followed by Production runs Init again. Before the first start startedIn_ is
    // empty and equals no environment, so that start goes through.
    if (startedClient_ == client && startedIn_ == environment) {
        engine::Log::Info("Varkel already started in this environment; its login stands");
        return;
    }
    // Set ahead of Init so that the start-up runs against the chosen environment.
    client->SetEnvironment(environment);
    client->Init();
    startedIn_ = environment;
    startedClient_ = client;
}

}  // namespace jambry
