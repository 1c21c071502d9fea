/*
 * Makes and checks the ids of event pages: New draws a random one, ForPage derives one from the
 * page's encoded content, and IsValid tests the length and the digits.
 */
#include "sdk/events/EventBatchId.h"

#include "engine/Crypto.h"
#include "sdk/events/EventLineCodec.h"

#include <fmt/format.h>

#include <chrono>
#include <random>

namespace jambry {

std::string EventBatchId::New() {
    if (auto bytes = engine::Crypto::RandomBytes(kLength / 2)) {
        static constexpr char d[] = "0123456789abcdef";
        std::string id;
        id.reserve(kLength);
        // Each byte gives two digits, high half first, so kLength / 2 = 16 bytes make 32 digits;
        // 0xA7 becomes "a7".
        for (unsigned char c : *bytes) {
            id += d[c >> 4];
            id += d[c & 15];
        }
        return id;
    }
    // Without the secure source an id only has to be unique, not secret.
    static thread_local std::mt19937_64 fallback(std::random_device{}() ^
                                                 static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Padding each 64-bit draw to 16 digits keeps the length at 32 even when a draw is small.
    return fmt::format("{:016x}{:016x}", fallback(), fallback());
}

std::string EventBatchId::ForPage(const std::vector<EventItem>& page) {
    std::string text;
    for (const auto& item : page) {
        // Items are hashed in page order, so the id repeats only if both the events and their
        // order are unchanged.
        EventLineCodec::Append(text, item);
        text += '\n';
    }
    return engine::Crypto::Sha256Hex(text).substr(0, kLength);
}

bool EventBatchId::IsValid(std::string_view id) {
    if (id.size() != kLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace jambry
