#pragma once
// Public helpers of the SDK for integrators: times on the 2000-01-01 epoch, clock texts, a
// repeating-key XOR of text, and nonces. Nothing in the program calls them. Distinct from the
// client's own jambry::Utils (package name, UTC offset).
#include "engine/Clock.h"

#include <string>
#include <string_view>

namespace jambry::varkel {

class Utils {
public:
    Utils() = default;

    // Seconds from 2000-01-01 00:00 UTC, with fraction; the time's kind is not looked at.
    static double ConvertToUnixTime(engine::DateTime time);
    static engine::DateTime ConvertFromUnixTime(double timeStamp);
    static int GetHours(float totalSeconds);
    static int GetMinutes(float totalSeconds);
    static int GetSeconds(float totalSeconds);
    // Minutes as "H:MM:00" from an hour on (or below -59), else "MM:00".
    static std::string FormatTime(int timeMinute);
    // Seconds as "H:MM:SS" from an hour on (or below -3599), else "MM:SS".
    static std::string FormatTimeSecond(int timeSecond);
    // Each 16-bit unit XOR-ed with the key's unit at the same place modulo the key's length;
    // applied twice with the same key it gives the input back. An empty key throws
    // std::invalid_argument.
    static std::u16string XOROperator(std::u16string_view input, std::u16string_view key);
    // 64 lowercase hex digits of the SHA-256 of the text's UTF-8 bytes.
    static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);
    // length characters from a 64-character alphabet, drawn from the secure generator; a length
    // of 0 or less throws std::invalid_argument("Expected nonce to have positive length").
    static std::string GenerateRandomString(int length);

    static constexpr std::string_view kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
};

}  // namespace jambry::varkel
