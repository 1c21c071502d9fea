// Templates of the foreground road (included by VarkelClientCore.h).
#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/HttpRequest.h"
#include "platform/Services.h"
#include "sdk/net/LogRedactor.h"

namespace jambry {

template <class T>
engine::Routine VarkelClientCore::SendRequestImpl(RequestInfo requestInfo,
                                                  std::function<void(std::optional<T>)> successCallback,
                                                  ErrorCallback errorCallback, bool forceAuthen, bool isLoginRequest) {
    if (!platform::Services::device().isReachable()) {
        InvokeErrorCallback(requestInfo, kNoNetwork, "Network is not available", errorCallback);
        co_return;
    }
    if (forceAuthen && _varkelToken.empty()) {
        InvokeErrorCallback(requestInfo, kNotLoggedIn, "Varkel is not Init", errorCallback);
        co_return;
    }
    requestInfo.timeout = _requestTimeOut;
    platform::HttpRequest request(requestInfo.ToWebRequest(_varkelToken));
    request.Send();
    auto done = [request] { return request.isDone(); };
    co_await engine::WaitUntil(done);
    HandleReply<T>(requestInfo, request.response(), successCallback, errorCallback, isLoginRequest);
}

template <class T>
void VarkelClientCore::HandleReply(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                                   const std::function<void(std::optional<T>)>& successCallback,
                                   const ErrorCallback& errorCallback, bool isLoginRequest) {
    try {
        LogRequestInfo(requestInfo, reply.status);
        if (reply.ok()) {
            if (!successCallback) return;
            successCallback(VarkelSerializer::Deserialize<T>(reply.body));
            return;
        }
        if (reply.error != platform::HttpError::None) {
            InvokeErrorCallback(requestInfo, kConnectionError, "Connection Error", errorCallback);
            return;
        }
        HandleErrorStatus(requestInfo, reply, errorCallback, isLoginRequest);
    } catch (const std::exception& e) {
        InvokeErrorCallback(requestInfo, kFailure, e.what(), errorCallback);
        if (_logRuntime) engine::Log::Error("Request to {} failed: {}", LogRedactor::RedactUrl(requestInfo.GetApiUrl()), e.what());
    }
}

template <class T>
engine::Routine VarkelClientCore::SendMultiPartFormData(MultipartForm formData, RequestInfo requestInfo,
                                                        bool forceAuthen,
                                                        std::function<void(std::optional<T>)> successCallback,
                                                        ErrorCallback errorCallback) {
    if (!platform::Services::device().isReachable()) {
        InvokeErrorCallback(requestInfo, kNoNetwork, "Network is not available", errorCallback);
        co_return;
    }
    if (forceAuthen && _varkelToken.empty()) {
        InvokeErrorCallback(requestInfo, kNotLoggedIn, "Not Logged", errorCallback);
        co_return;
    }
    requestInfo.timeout = _requestTimeOut;
    std::string formError;
    auto data = requestInfo.ToMultiPartRequest(formData, _varkelToken, &formError);
    if (!data) {
        InvokeErrorCallback(requestInfo, kFailure, formError, errorCallback);
        co_return;
    }
    platform::HttpRequest request(std::move(*data));
    request.Send();
    auto done = [request] { return request.isDone(); };
    co_await engine::WaitUntil(done);
    HandleFormReply<T>(requestInfo, request.response(), successCallback, errorCallback);
}

template <class T>
void VarkelClientCore::HandleFormReply(const RequestInfo& requestInfo, const platform::HttpResponse& reply,
                                       const std::function<void(std::optional<T>)>& successCallback,
                                       const ErrorCallback& errorCallback) {
    try {
        LogRequestInfo(requestInfo, reply.status);
        if (reply.ok()) {
            if (successCallback) successCallback(VarkelSerializer::Deserialize<T>(reply.body));
            return;
        }
        // A connection failure arrives here too, with code 0.
        HandleFormErrorStatus(requestInfo, reply, errorCallback);
    } catch (const std::exception& e) {
        InvokeErrorCallback(requestInfo, kFailure, e.what(), errorCallback);
        if (_logRuntime) engine::Log::Error("Request to {} failed: {}", LogRedactor::RedactUrl(requestInfo.GetApiUrl()), e.what());
    }
}

}  // namespace jambry
