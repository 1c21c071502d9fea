/*
 * Independent helpers that keep no state between calls: time conversion, clock texts, text XOR and
 * nonce generation. The two time conversions are inverses around the shared kEpoch, up to
 * rounding. The clock functions truncate toward zero, so negative input gives negative parts.
 */
#include "sdk/varkel/Utils.h"

#include "engine/Crypto.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace jambry::varkel {

namespace {

// Both conversions must use this same origin, which is not the usual 1970 one: 2000-01-02 00:00
// converts to 86400.
const engine::DateTime kEpoch = engine::DateTime::FromYmd(2000, 1, 1);

}  // namespace

double Utils::ConvertToUnixTime(engine::DateTime time) {
    return static_cast<double>(time.ticks - kEpoch.ticks) / static_cast<double>(engine::DateTime::TicksPerSecond);
}

engine::DateTime Utils::ConvertFromUnixTime(double timeStamp) { return kEpoch.AddSeconds(timeStamp); }

// The three parts belong together: 3725.5 seconds give 1 hour, 2 minutes and 5 seconds.
int Utils::GetHours(float s) { return static_cast<int>(std::trunc(s / 3600.0f)); }
int Utils::GetMinutes(float s) { return static_cast<int>(std::trunc(std::fmod(s / 60.0f, 60.0f))); }
int Utils::GetSeconds(float s) { return static_cast<int>(std::trunc(std::fmod(s, 60.0f))); }

std::string Utils::FormatTime(int m) {
    // 75 gives "1:15:00" and 45 gives "45:00".
    if (m < -59 || m >= 60) return fmt::format("{}:{:02}:{:02}", m / 60, m % 60, 0);
    return fmt::format("{:02}:{:02}", m % 60, 0);
}

std::string Utils::FormatTimeSecond(int t) {
    // Total minutes less those in whole hours: for 3725, 62 - 60 = 2, giving "1:02:05".
    const int mm = t / 60 - (t / 3600) * 60;
    const int ss = t % 60;
    if (t < -3599 || t >= 3600) return fmt::format("{}:{:02}:{:02}", t / 3600, mm, ss);
    return fmt::format("{:02}:{:02}", mm, ss);
}

std::u16string Utils::XOROperator(std::u16string_view input, std::u16string_view key) {
    // Without this check the modulo below would divide by zero.
    if (key.empty()) throw std::invalid_argument("XOROperator needs a key of at least one character");
    std::u16string out(input.size(), u'\0');
    for (std::size_t i = 0; i < input.size(); ++i) out[i] = static_cast<char16_t>(input[i] ^ key[i % key.size()]);
    return out;
}

std::string Utils::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) { return engine::Crypto::Sha256Hex(rawNonce); }

std::string Utils::GenerateRandomString(int length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    while (out.size() < static_cast<std::size_t>(length)) {
        auto bytes = engine::Crypto::RandomBytes(16);
        if (!bytes) throw std::runtime_error("No secure random source");
        for (unsigned char b : *bytes) {
            if (out.size() == static_cast<std::size_t>(length)) break;
            // Only bytes below 64 pick a character and the rest are discarded, which keeps the
            // choice even. About one byte in four is used, so a batch of 16 yields about 4
            // characters and the outer loop draws again until the length is reached.
            if (b < kNonceAlphabet.size()) out += kNonceAlphabet[b];
        }
    }
    return out;
}

}  // namespace jambry::varkel
