#pragma once
// The app-update check and the SDK-version report on the main service. Main thread.
#include "sdk/VarkelClientCore.h"
#include "sdk/wire/SDKVersion.h"
#include "sdk/wire/UpdateInfo.h"

#include <functional>
#include <string>

namespace jambry {

class VarkelApp {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    // An empty reply: nothingUpdateCallBack(); else the UpdateInfo.
    static void GetUpdate(const std::string& lang, std::function<void(const UpdateInfo&)> onSuccess,
                          std::function<void()> nothingUpdateCallBack, ErrorCallback errorCallback);
    // A reply exactly "1": onSuccess(); anything else: errorCallback(200, "").
    static void SetSDKVersion(const SDKVersion& sdkVersion, std::function<void()> onSuccess, ErrorCallback errorCallback);
};

}  // namespace jambry
