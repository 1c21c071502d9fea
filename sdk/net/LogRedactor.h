#pragma once
// Masks secrets in text bound for the log: tokens, keys and gift codes in URLs, headers and JSON
// bodies. The request log passes everything it writes through here.
#include <string>
#include <string_view>

namespace jambry {

class LogRedactor {
public:
    static constexpr std::string_view kMask = "***";

    // True for names that hold a secret: ending in "token" or "key" (any case, so accessToken,
    // clientToken, sdkKey, appKey, appTokenKey), or "authorization", "password", "secret",
    // "giftcode", "code".
    static bool IsSecretName(std::string_view name);

    // Query values under secret names are masked, and so is the path segment after
    // "/api/giftcode/sdk/check/".
    static std::string RedactUrl(std::string_view url);

    // JSON text with the values of secret members masked at any depth. Text that is not JSON is
    // withheld entirely (it may be anything).
    static std::string RedactJsonText(std::string_view json);

    // "Authorization: Bearer x" and similar: the value is masked when the header name is secret.
    static std::string RedactHeader(std::string_view name, std::string_view value);
};

}  // namespace jambry
