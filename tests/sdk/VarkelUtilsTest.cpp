// The integrators' helpers: epoch-2000 times, clock texts, the XOR of text and the nonces.
#include "sdk/varkel/Utils.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace jambry::varkel {
namespace {

TEST(VarkelUtils, TimesAndClockTexts) {
    // One day after the epoch is 24 * 3600 = 86400 seconds; a time before the epoch is negative,
    // as the next line shows.
    EXPECT_EQ(Utils::ConvertToUnixTime(engine::DateTime::FromYmd(2000, 1, 2)), 86400.0);
    EXPECT_EQ(Utils::ConvertToUnixTime(engine::DateTime::FromYmd(1999, 12, 31, 23, 59, 59)), -1.0);
    EXPECT_EQ(Utils::ConvertFromUnixTime(0), engine::DateTime::FromYmd(2000, 1, 1));
    // 90061.5 is 86400 + 3600 + 60 + 1 + 0.5: one day, hour, minute and second, and half a second
    // that must not be lost.
    EXPECT_EQ(Utils::ConvertFromUnixTime(90061.5), engine::DateTime::FromYmd(2000, 1, 2, 1, 1, 1).AddSeconds(0.5));
    // 3725 is 1 * 3600 + 2 * 60 + 5, so each getter returns its own part, not the total in that
    // unit.
    EXPECT_EQ(Utils::GetHours(3725.0f), 1);
    EXPECT_EQ(Utils::GetMinutes(3725.0f), 2);
    EXPECT_EQ(Utils::GetSeconds(3725.0f), 5);
    EXPECT_EQ(Utils::GetMinutes(-3725.0f), -2);  // the remainder keeps the sign
    struct Case {
        int value;
        const char* minutes;
        const char* seconds;
    };
    // FormatTime reads the number as minutes, FormatTimeSecond as seconds: 125 is 2:05:00 for the
    // one and 02:05 for the other. An hours part appears from one full hour on, without a leading
    // zero.
    for (const auto& c : std::vector<Case>{{0, "00:00", "00:00"},
                                           {5, "05:00", "00:05"},
                                           {59, "59:00", "00:59"},
                                           {60, "1:00:00", "01:00"},
                                           {125, "2:05:00", "02:05"},
                                           {3599, "59:59:00", "59:59"},
                                           {3600, "60:00:00", "1:00:00"},
                                           {3725, "62:05:00", "1:02:05"}}) {
        EXPECT_EQ(Utils::FormatTime(c.value), c.minutes) << c.value;
        EXPECT_EQ(Utils::FormatTimeSecond(c.value), c.seconds) << c.value;
    }
}

TEST(VarkelUtils, XorAndNonces) {
    const std::u16string text = u"héllo wörld", key = u"k€y";
    const auto once = Utils::XOROperator(text, key);
    EXPECT_NE(once, text);
    // XOR with the same key undoes itself, though the key has 3 units and the text 11.
    EXPECT_EQ(Utils::XOROperator(once, key), text);
    EXPECT_EQ(Utils::XOROperator(text, text), std::u16string(text.size(), u'\0'));
    EXPECT_EQ(Utils::XOROperator(u"", key), u"");
    // An empty key is a defined error, not a division by zero.
    EXPECT_THROW(Utils::XOROperator(text, u""), std::invalid_argument);

    EXPECT_EQ(Utils::GenerateSHA256NonceFromRawNonce(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The UTF-8 bytes of the text (two for "é").
    EXPECT_EQ(Utils::GenerateSHA256NonceFromRawNonce("é"), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");

    const auto nonce = Utils::GenerateRandomString(32);
    EXPECT_EQ(nonce.size(), 32u);
    for (char c : nonce) EXPECT_NE(Utils::kNonceAlphabet.find(c), std::string_view::npos) << c;
    EXPECT_EQ(nonce.find('W'), std::string::npos);
    EXPECT_EQ(Utils::kNonceAlphabet.size(), 64u);
    // With 64 characters to draw from in 32 places, two equal results by chance are out of
    // practical reach.
    EXPECT_NE(Utils::GenerateRandomString(32), nonce);
    EXPECT_EQ(Utils::GenerateRandomString(1).size(), 1u);
    for (int bad : {0, -3}) {
        try {
            Utils::GenerateRandomString(bad);
            // Reached only when the call returns, so a missing exception fails the test too.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
        }
    }
}

}  // namespace
}  // namespace jambry::varkel
