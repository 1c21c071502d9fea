#pragma once
// Starts the ad-mediation service before the first scene and remembers when it is ready.
#include "platform/AdNetwork.h"

namespace jambry {

class VarkelMaxInitialization {
public:
    inline static bool isInitSuccess = false;
    inline static platform::AdSdkConfiguration sdkConfiguration;

    // Sends "00.Start_Init", listens for the ready event ("01.Init_Success") and asks the service to
    // initialise with the key of the SDK settings.
    static void InitMaxSDK();
    static bool IsInitSuccess() { return isInitSuccess; }
    static const platform::AdSdkConfiguration& GetSdkConfiguration() { return sdkConfiguration; }

    // Registers InitMaxSDK and the tracking bridge before the first scene, and the mediation report
    // after it (once per process).
    static void RegisterStartupHooks();
    // Not initialised (tests).
    static void Reset();

private:
    inline static int readyHandler_ = 0;
};

}  // namespace jambry
