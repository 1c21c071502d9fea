/*
 * Posts two small JSON requests about the app: the check for an update and the report of the SDK
 * version. Both need a client instance and return without any callback when there is none. Each
 * builds its reply handler first, then hands the request to SendRequest and starts the resulting
 * routine. They differ in reading the reply: one expects a record or nothing, the other a fixed
 * text.
 */
#include "sdk/services/VarkelApp.h"

#include "engine/Log.h"
#include "sdk/DomainHelper.h"
#include "sdk/net/VarkelRequestResolver.h"
#include "sdk/services/GetUpdateAppRequest.h"

namespace jambry {

void VarkelApp::GetUpdate(const std::string& lang, std::function<void(const UpdateInfo&)> onSuccess,
                          std::function<void()> nothingUpdateCallBack, ErrorCallback errorCallback) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    const LoginInfo& info = client->GetLoginInfo();
    // Filled by position, so the order must match the fields of GetUpdateAppRequest.
    const GetUpdateAppRequest body{info.appId, info.os, info.version, lang, VarkelClientCore::GetVarkelSDKVersion()};
    RequestInfo request(DomainHelper::domainVarkel + "/api/app/getUpdate", "POST");
    VarkelRequestResolver::ResolveJson(request, body);
    request.SetTimeout(2);
    // Read now and captured by value, so the reply handler does not need the client pointer later.
    const bool logRuntime = client->AllowLogRuntime();
    std::function<void(std::optional<std::string>)> success = [onSuccess, nothingUpdateCallBack, errorCallback,
                                                               logRuntime](std::optional<std::string> text) {
        // No text is a valid answer here, not a failure, so it is kept apart from text that does
        // not parse.
        if (!text || text->empty()) {
            if (nothingUpdateCallBack) nothingUpdateCallBack();
            return;
        }
        UpdateInfo update;
        if (!engine::FromJsonText(*text, update)) {
            const std::string error = "The update reply is not a JSON update record";
            if (logRuntime) engine::Log::Error("GetUpdate: {}", error);
            if (errorCallback) errorCallback(200, error);
            return;
        }
        if (onSuccess) onSuccess(update);
    };
    // errorCallback may be moved only here, after the success handler has captured its own copy.
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallback), false));
}

void VarkelApp::SetSDKVersion(const SDKVersion& sdkVersion, std::function<void()> onSuccess, ErrorCallback errorCallback) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    RequestInfo request(DomainHelper::domainVarkel + "/api/app/setSDKVersion", "POST");
    VarkelRequestResolver::ResolveJson(request, sdkVersion);
    request.SetTimeout(2);
    const bool logRuntime = client->AllowLogRuntime();
    std::function<void(std::optional<std::string>)> success = [onSuccess, errorCallback,
                                                               logRuntime](std::optional<std::string> text) {
        // A missing reply becomes "" and fails the same test; so would "1" followed by a line
        // break.
        if (text.value_or("") != "1") {
            if (errorCallback) errorCallback(200, "");
            return;
        }
        // An exception from onSuccess is passed to errorCallback, so both callbacks can run for
        // one reply. GetUpdate has no such guard.
        try {
            if (onSuccess) onSuccess();
        } catch (const std::exception& e) {
            if (logRuntime) engine::Log::Error("SetSDKVersion: {}", e.what());
            if (errorCallback) errorCallback(200, e.what());
        }
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallback), false));
}

}  // namespace jambry
