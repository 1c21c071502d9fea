/*
 * Checks that Nrbf::Write wraps a text in the exact bytes expected, and that Nrbf::Read gives the
 * same text back or refuses the stream. The expected streams are built by hand from one shared
 * 17-byte header, so the layout is not checked against the writer alone. Reading stops at the end
 * record, while the damage tried before it makes the read fail.
 */
#include "engine/Nrbf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Nrbf;

// Takes ints so that 0xFF can be listed without a narrowing error where char is signed; zero bytes
// are kept.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Record type 0, then four little-endian 32-bit numbers: root id 1, header id -1, major version 1,
// minor version 0. The offsets 1, 5, 9 and 13 patched further down rely on this order.
const std::string kHeader = Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});

TEST(NrbfStream, WritesTheExactBytes) {
    EXPECT_EQ(Nrbf::Write("{}"), kHeader + Bytes({0x06, 1, 0, 0, 0, 2}) + "{}" + Bytes({0x0B}));
    EXPECT_EQ(Nrbf::Write(""), kHeader + Bytes({0x06, 1, 0, 0, 0, 0, 0x0B}));
}

TEST(NrbfStream, RoundTripsShortAndLongStrings) {
    struct Case {
        std::size_t size;
        std::string lengthBytes;
    };
    // Lengths are stored seven bits a byte, lowest first, with the top bit set while more follow.
    // 200 is 72 + 1 * 128, giving 0xC8 and 0x01; 127 is the last to fit one byte.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {200, Bytes({0xC8, 0x01})},
        {70000, Bytes({0xF0, 0xA2, 0x04})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string text;
        for (std::size_t i = 0; i < c.size; ++i) text.push_back(static_cast<char>('a' + i % 26));
        std::string bytes = Nrbf::Write(text);
        EXPECT_EQ(bytes.substr(kHeader.size() + 5, c.lengthBytes.size()), c.lengthBytes);
        EXPECT_EQ(bytes.size(), kHeader.size() + 5 + c.lengthBytes.size() + c.size + 1);
        EXPECT_EQ(Nrbf::Read(bytes), text);
    }
    const std::string utf8 = "{\"userID\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x94\"}";
    EXPECT_EQ(Nrbf::Read(Nrbf::Write(utf8)), utf8);
}

TEST(NrbfStream, IgnoresBytesAfterTheEndRecord) {
    // A shorter save written over a longer file leaves the old tail behind the end record.
    std::string longer = Nrbf::Write(std::string(300, 'x'));
    // This stream takes 31 bytes and the longer one 325, so the tail is 293 x's and an old end
    // record.
    std::string shorter = Nrbf::Write("{\"a\":1}");
    std::string file = shorter + longer.substr(shorter.size());
    EXPECT_EQ(Nrbf::Read(file), "{\"a\":1}");
}

TEST(NrbfStream, RejectsTruncatedAndForgedStreams) {
    const std::string good = Nrbf::Write("hello");  // header(17) 06 id(4) len(1) text(5) 0B
    auto with = [&](std::size_t at, int byte) {
        std::string s = good;
        s[at] = static_cast<char>(byte);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The forged lengths fail for different reasons: 0x7F claims 127 bytes where 6 remain, the
    // six-byte form still means 5 but is one byte too long, and 0xFF 0xFF 0xFF 0xFF 0x0F means
    // 4294967295, above the int32 limit.
    const Case cases[] = {
        {"empty", ""},
        {"header only", kHeader},
        {"missing end record", good.substr(0, good.size() - 1)},
        {"truncated text", good.substr(0, good.size() - 3)},
        {"wrong header record type", with(0, 0x01)},
        {"root id 2", with(1, 2)},
        {"header id 0", with(5, 0)},
        {"major version 2", with(9, 2)},
        {"minor version 1", with(13, 1)},
        {"wrong object record type", with(17, 0x05)},
        {"object id 2", with(18, 2)},
        {"length past the end", with(22, 0x7F)},
        {"wrong end record", with(good.size() - 1, 0x0C)},
        {"six length bytes", kHeader + Bytes({0x06, 1, 0, 0, 0, 0x85, 0x80, 0x80, 0x80, 0x80, 0x00}) + "hello" +
                                 Bytes({0x0B})},
        {"length beyond int32", kHeader + Bytes({0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) + "x" +
                                    Bytes({0x0B})},
        {"unterminated length", kHeader + Bytes({0x06, 1, 0, 0, 0, 0x80, 0x80})},
        {"invalid UTF-8 byte", with(23, 0xFF)},
        {"lone continuation byte", with(23, 0x80)},
        {"overlong encoding", kHeader + Bytes({0x06, 1, 0, 0, 0, 2, 0xC0, 0xAF, 0x0B})},
        {"surrogate", kHeader + Bytes({0x06, 1, 0, 0, 0, 3, 0xED, 0xA0, 0x80, 0x0B})},
        {"cut multi-byte character", kHeader + Bytes({0x06, 1, 0, 0, 0, 1, 0xC3, 0x0B})},
        {"second object instead of the end", good.substr(0, good.size() - 1) + Bytes({0x06, 2, 0, 0, 0, 0, 0x0B})},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Nrbf::Read(c.bytes)) << c.what;
    }
    // Five length bytes are still a valid encoding (a redundant but bounded form).
    EXPECT_EQ(Nrbf::Read(kHeader + Bytes({0x06, 1, 0, 0, 0, 0x85, 0x80, 0x80, 0x80, 0x00}) + "hello" + Bytes({0x0B})),
              "hello");
}

}  // namespace
