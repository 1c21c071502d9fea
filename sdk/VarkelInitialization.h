#pragma once
// The SDK's own start: hooks before the first scene (formatters; the client "VarkelObject" from the
// settings asset) and after it (configuration, then login, when the settings ask for it).
#include "sdk/VarkelSettings.h"
#include "sdk/wire/Environment.h"

#include <optional>
#include <string>

namespace jambry {

class VarkelInitialization {
public:
    // Registers the three start-up hooks and the SDK's event sink. backendUrl: every
    // service address points there (playing against a local back end).
    static void RegisterStartupHooks(std::optional<std::string> backendUrl = std::nullopt);

    static void LoadSettings();
    static void OnRuntimeInitialized() { GetVarkelConfig(); }
    static void GetVarkelConfig();
    static const std::optional<VarkelSettings>& Settings();
    static bool IsInitialized() { return _initialized; }
    static bool AutoInit() { return autoInit; }
    // Starts the client in an environment: both the configuration road after the first scene and
    // the game's remote-configuration reader come here. A second start in the environment the
    // client was started in keeps the first start's login, relogin loop and reports; a start in
    // another environment logs in there.
    static void StartClient(Environment environment);
    // The game's start of the SDK: the development environment for test users, else production;
    // nothing (a log line) while the settings asset has not set the SDK up.
    static void StartSdk(bool development);

    // Back to not initialised, the cached asset dropped (tests).
    static void Reset();

private:
    inline static bool _initialized = false;
    inline static bool autoInit = false;
    inline static std::optional<VarkelSettings> _varkelSettings;
    inline static bool loaded_ = false;
    inline static std::optional<Environment> startedIn_;
    inline static const void* startedClient_ = nullptr;
};

}  // namespace jambry
