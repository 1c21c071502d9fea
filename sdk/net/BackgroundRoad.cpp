/*
 * Sends one request synchronously and turns each outcome into a Result. Cheap checks for network
 * and token come first, then the exchange, then the sorting of the reply by status, with
 * LogRequestInfo writing a masked trace when runtime logging is on.
 */
#include "sdk/net/BackgroundRoad.h"

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "sdk/net/LogRedactor.h"

namespace jambry {

void BackgroundRoad::LogRequestInfo(const RequestInfo& requestInfo, long responseCode, bool logRuntime) {
    // Leaving first saves building and masking the body text when nothing is to be logged.
    if (!logRuntime) return;
    const auto data = requestInfo.GetDataString();
    engine::Log::Info("{}: {} send {} bytes \n{}", LogRedactor::RedactUrl(requestInfo.GetApiUrl()), responseCode,
                      requestInfo.bodyRaw.size(), data.empty() ? std::string() : LogRedactor::RedactJsonText(data));
}

BackgroundRoad::Result BackgroundRoad::Send(RequestInfo requestInfo, const Settings& settings, bool forceLogin) {
    if (!platform::Services::device().isReachable()) return {false, 502, false};
    // This 401 is made up locally and has answered false; a 401 sent by the server has answered
    // true.
    if (forceLogin && settings.token.empty()) return {false, 401, false};
    try {
        // requestInfo was passed by value, so the caller's own timeout is untouched.
        requestInfo.timeout = settings.requestTimeOut;
        const auto reply = platform::Http::Perform(requestInfo.ToHttpRequestMessage(settings.token));
        if (reply.error != platform::HttpError::None) {
            // Code 0 in the log stands for an exchange that brought no status.
            LogRequestInfo(requestInfo, 0, settings.logRuntime);
            if (settings.logRuntime)
                engine::Log::Error("Background request failed: {}", platform::HttpErrorName(reply.error));
            return {false, 500, false};
        }
        LogRequestInfo(requestInfo, reply.status, settings.logRuntime);
        const int status = static_cast<int>(reply.status);
        if (status >= 200 && status <= 299) {
            // Runs on the thread that called Send, before Send returns.
            if (requestInfo.callback) requestInfo.callback(reply.body);
            return {true, status, true};
        }
        // This error line is written even with runtime logging off; a 401 is left to the caller to
        // act on.
        if (status != 401)
            engine::Log::Error("{} answered {}", LogRedactor::RedactUrl(requestInfo.GetApiUrl()), status);
        return {false, status, true};
    } catch (const std::exception& e) {
        LogRequestInfo(requestInfo, 0, settings.logRuntime);
        if (settings.logRuntime) engine::Log::Error("Background request failed: {}", e.what());
        return {false, 500, false};
    }
}

}  // namespace jambry
