#pragma once
// One request of the SDK to its back end: address, method, body and content type. Made per call.
#include "platform/Http.h"
#include "sdk/net/MultipartForm.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace jambry {

class RequestInfo {
public:
    static constexpr const char* kJson = "application/json";
    static constexpr const char* kMessagePack = "application/x-msgpack";

    // timeout 5 s (the client's time-out replaces it at send), no body, JSON content type.
    RequestInfo(std::string apiUrl, std::string method, std::function<void(const std::string&)> callback = {});

    std::string uri;
    std::string method;
    // Success callback of the background road: the reply body as text.
    std::function<void(const std::string&)> callback;
    std::string bodyRaw;  // bytes; empty = no body
    std::string contentType = kJson;
    int timeout = 5;
    // The longest reply body taken; the service's replies are a few kilobytes.
    std::size_t maxReplyBytes = kMaxReplyBytes;
    static constexpr std::size_t kMaxReplyBytes = std::size_t{2} << 20;
    // Headers of this request only, sent after the standard ones.
    platform::HttpHeaders headers;

    const std::string& GetApiUrl() const { return uri; }
    void SetContentType(std::string type) { contentType = std::move(type); }
    void SetMessagePackContentType() { contentType = kMessagePack; }
    void SetBodyRaw(std::string bytes) { bodyRaw = std::move(bytes); }
    void SetTimeout(int secondTimeout) { timeout = secondTimeout; }
    // The body as text when it is JSON and not empty; else empty text.
    std::string GetDataString() const;

    // The foreground request: "Content-Type" always, "Authorization" only with a token, then
    // "PackageName".
    platform::HttpRequestData ToWebRequest(const std::string& token) const;
    // The form upload: a POST of the encoded form with its multipart Content-Type and
    // "Authorization" only with a token, no other header. None (reason in *error) when the form
    // cannot be encoded.
    std::optional<platform::HttpRequestData> ToMultiPartRequest(const MultipartForm& form, const std::string& token,
                                                                std::string* error = nullptr) const;
    // The background request: the content type only with a body.
    platform::HttpRequestData ToHttpRequestMessage(const std::string& token) const;
    // Adds "PackageName" (the app's package identifier).
    static void AddHeaderDefault(platform::HttpHeaders& headers);
};

}  // namespace jambry
