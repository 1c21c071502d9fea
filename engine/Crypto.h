#pragma once
// Secure random bytes, SHA-256 and Base64 over OpenSSL's libcrypto.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Crypto {
public:
    // n bytes from the secure generator; nullopt (logged) when it fails.
    static std::optional<std::string> RandomBytes(std::size_t n);
    // Lower-case hex of the SHA-256 of data.
    static std::string Sha256Hex(std::string_view data);
    // Standard alphabet with '=' padding.
    static std::string Base64Encode(std::string_view bytes);
    // nullopt when text is not valid padded Base64.
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace engine
