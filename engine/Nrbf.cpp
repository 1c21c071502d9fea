/*
 * Encodes one string as a small binary record stream and decodes it again. Writing appends a fixed
 * 17-byte header, a string record with a variable-length byte count, and an end byte. Reading
 * walks the same layout with a bounds-checked cursor and gives up at the first mismatch, so no
 * partial text is returned.
 */
#include "engine/Nrbf.h"

#include "engine/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kBinaryObjectString = 0x06;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr int kMaxLengthBytes = 5;

// Lowest byte first, whatever the machine's order: 1 becomes 01 00 00 00 and -1 becomes FF FF FF
// FF.
void PutInt32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

class Reader {
public:
    explicit Reader(std::string_view b) : bytes_(b) {}
    bool Byte(std::uint8_t& out) {
        if (pos_ >= bytes_.size()) return false;
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Int32(std::int32_t& out) {
        if (bytes_.size() - pos_ < 4) return false;
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    // The 7-bit variable-length byte count of a length-prefixed string: at most five groups, and
    // the value must fit a non-negative int32.
    bool Length(std::uint32_t& out) {
        // 64 bits wide, because five groups can carry 35 bits and the range is checked only once
        // they are joined. AC 02 gives 44 + (2 << 7) = 300.
        std::uint64_t value = 0;
        for (int i = 0; i < kMaxLengthBytes; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            value |= std::uint64_t(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) {
                if (value > 0x7FFFFFFFu) return false;
                out = static_cast<std::uint32_t>(value);
                return true;
            }
        }
        return false;
    }
    bool Take(std::size_t n, std::string_view& out) {
        // pos_ never passes the end, so this difference cannot wrap, whereas pos_ + n might. The
        // result is a view into the input, not a copy.
        if (bytes_.size() - pos_ < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};


}  // namespace

std::string Nrbf::Write(std::string_view utf8) {
    std::string out;
    // The framing takes at most 28 bytes with a five-byte length, so the appends below need no
    // regrowth.
    out.reserve(utf8.size() + 32);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    PutInt32(out, 1);   // root id
    PutInt32(out, -1);  // header id
    PutInt32(out, 1);   // major version
    PutInt32(out, 0);   // minor version
    out.push_back(static_cast<char>(kBinaryObjectString));
    PutInt32(out, 1);  // object id
    auto n = static_cast<std::uint64_t>(utf8.size());
    // Runs at least once, so an empty string still gets its length byte 00. 300 gives AC 02, the
    // high bit marking that another group follows.
    do {
        auto group = static_cast<std::uint8_t>(n & 0x7F);
        n >>= 7;
        if (n) group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (n);
    out.append(utf8);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::optional<std::string> Nrbf::Read(std::string_view bytes) {
    Reader r(bytes);
    std::uint8_t type = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!r.Byte(type) || type != kSerializedStreamHeader) return std::nullopt;
    if (!r.Int32(rootId) || !r.Int32(headerId) || !r.Int32(major) || !r.Int32(minor)) return std::nullopt;
    if (rootId != 1 || headerId != -1 || major != 1 || minor != 0) return std::nullopt;

    std::int32_t objectId = 0;
    std::uint32_t length = 0;
    std::string_view text;
    if (!r.Byte(type) || type != kBinaryObjectString) return std::nullopt;
    if (!r.Int32(objectId) || objectId != 1) return std::nullopt;
    if (!r.Length(length) || !r.Take(length, text)) return std::nullopt;
    // Write copies its bytes unchecked, so a caller must give it valid UTF-8 to be able to read
    // the text back.
    if (!IsValidUtf8(text)) return std::nullopt;

    if (!r.Byte(type) || type != kMessageEnd) return std::nullopt;
    return std::string(text);
}

}  // namespace engine
