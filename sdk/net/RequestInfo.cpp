/*
 * Turns a request record into the platform's HTTP request in three shapes: foreground, background
 * and form upload. The first two start from Base, which copies address, body and limits and adds
 * the bearer token, then append the content type, the package name and the request's own headers.
 * The form upload fills its request separately, because its body and content type come from the
 * encoded form. The conversions are const and leave the record as it was.
 */
#include "sdk/net/RequestInfo.h"

#include "sdk/Utils.h"
#include "sdk/net/LogRedactor.h"

namespace jambry {

RequestInfo::RequestInfo(std::string apiUrl, std::string method_, std::function<void(const std::string&)> callback_)
    : uri(std::move(apiUrl)), method(std::move(method_)), callback(std::move(callback_)) {}

std::string RequestInfo::GetDataString() const {
    // The type is compared as whole text, so "application/json; charset=utf-8" does not count as
    // JSON and gives empty text.
    if (bodyRaw.empty() || contentType != kJson) return {};
    return bodyRaw;
}

namespace {

platform::HttpRequestData Base(const RequestInfo& r, const std::string& token) {
    platform::HttpRequestData d;
    // The match is exact: "POST" gives a POST, while "post" or another verb goes out as a GET.
    d.method = r.method == "POST" ? platform::HttpMethod::Post : platform::HttpMethod::Get;
    d.url = r.uri;
    d.body = r.bodyRaw;
    d.timeoutSeconds = r.timeout;
    d.maxBodyBytes = r.maxReplyBytes;
    d.logUrl = LogRedactor::RedactUrl(r.uri);
    if (!token.empty()) d.headers.emplace_back("Authorization", "Bearer " + token);
    return d;
}

}  // namespace

platform::HttpRequestData RequestInfo::ToWebRequest(const std::string& token) const {
    auto d = Base(*this, token);
    d.headers.emplace_back("Content-Type", contentType);
    AddHeaderDefault(d.headers);
    // These are appended, not merged, so a name already added above stands in the list twice.
    d.headers.insert(d.headers.end(), headers.begin(), headers.end());
    return d;
}

platform::HttpRequestData RequestInfo::ToHttpRequestMessage(const std::string& token) const {
    auto d = Base(*this, token);
    if (!bodyRaw.empty()) d.headers.emplace_back("Content-Type", contentType);
    AddHeaderDefault(d.headers);
    d.headers.insert(d.headers.end(), headers.begin(), headers.end());
    return d;
}

std::optional<platform::HttpRequestData> RequestInfo::ToMultiPartRequest(const MultipartForm& form,
                                                                        const std::string& token,
                                                                        std::string* error) const {
    auto encoded = form.Encode(error);
    if (!encoded) return std::nullopt;
    platform::HttpRequestData d;
    d.method = platform::HttpMethod::Post;
    d.url = uri;
    // The encoded form is a local, so its body can be moved, which spares a second copy of the
    // uploaded files.
    d.body = std::move(encoded->body);
    d.timeoutSeconds = timeout;
    d.maxBodyBytes = maxReplyBytes;
    if (!token.empty()) d.headers.emplace_back("Authorization", "Bearer " + token);
    d.headers.emplace_back("Content-Type", std::move(encoded->contentType));
    return d;
}

void RequestInfo::AddHeaderDefault(platform::HttpHeaders& headers) {
    headers.emplace_back("PackageName", Utils::GetPackageName());
}

}  // namespace jambry
