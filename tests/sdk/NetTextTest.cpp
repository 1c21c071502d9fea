// Percent-encoding of URL values and the masking of secrets in log text.
#include "sdk/net/LogRedactor.h"
#include "platform/UriEscape.h"

#include <gtest/gtest.h>

namespace jambry {
namespace {

// Input is taken as raw text, not as already escaped: the percent sign of "%41" becomes "%25", so
// escaping a value twice changes it. Bytes above ASCII are escaped one by one, which turns the two
// bytes of é into two groups. The NUL case is built with an explicit length, because a string made
// from the bare literal would end before its first byte.
TEST(UriEscape, KeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const auto& c : std::vector<Case>{
             {"abcXYZ019-._~", "abcXYZ019-._~"},
             {"a b", "a%20b"},
             {"a+b", "a%2Bb"},
             {"x&y=z?#/", "x%26y%3Dz%3F%23%2F"},
             {"%41", "%2541"},
             {"\xC3\xA9", "%C3%A9"},
             {std::string("\0", 1), "%00"},
             {"", ""},
         })
        EXPECT_EQ(platform::UriEscape::Escape(c.in), c.out) << c.in;
}

// The gift code is masked as a whole path segment, so an escaped slash inside it goes too, while a
// query after it stays. Query values are masked by parameter name.
TEST(LogRedactor, MasksSecretsInUrls) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const auto& c : std::vector<Case>{
             {"http://h/api/giftcode/sdk/check/SECRET1", "http://h/api/giftcode/sdk/check/***"},
             {"http://h/api/giftcode/sdk/check/A%2FB?x=1", "http://h/api/giftcode/sdk/check/***?x=1"},
             {"http://h/api/x?token=abc&duration=5", "http://h/api/x?token=***&duration=5"},
             {"http://h/api/x?appKey=k&AccessToken=t&giftCode=g", "http://h/api/x?appKey=***&AccessToken=***&giftCode=***"},
             {"http://h/api/analytic/log/sessiontime?duration=60&isFirstSessionTime=True",
              "http://h/api/analytic/log/sessiontime?duration=60&isFirstSessionTime=True"},
             {"http://h/api/config?appId=a&deviceId=d&platform=1", "http://h/api/config?appId=a&deviceId=d&platform=1"},
         })
        EXPECT_EQ(LogRedactor::RedactUrl(c.in), c.out) << c.in;
}

// Masking goes by member name and keeps the order of members: clientToken is replaced, its
// neighbour appId is not, and a null stays null.
TEST(LogRedactor, MasksSecretMembersOfJsonAtAnyDepth) {
    EXPECT_EQ(LogRedactor::RedactJsonText(
                  R"({"adjustInfo":{"appTokenKey":"t1","sdkVersion":"4"},"maxInfo":{"sdkKey":"k","adUnits":[{"adName":"R"}]},)"
                  R"("facebookInfo":{"appId":"fb","clientToken":"ct"},"accessToken":"x","fcmToken":null,"name":"Ann"})"),
              R"({"adjustInfo":{"appTokenKey":"***","sdkVersion":"4"},"maxInfo":{"sdkKey":"***","adUnits":[{"adName":"R"}]},)"
              R"("facebookInfo":{"appId":"fb","clientToken":"***"},"accessToken":"***","fcmToken":null,"name":"Ann"})");
    EXPECT_EQ(LogRedactor::RedactJsonText(""), "");
    // Text that does not parse has no members to mask by, so only the absence of the value is
    // checked, not the wording put in its place.
    auto withheld = LogRedactor::RedactJsonText("token=abc not json");
    EXPECT_EQ(withheld.find("abc"), std::string::npos);
    EXPECT_EQ(LogRedactor::RedactHeader("Authorization", "Bearer abc"), "Authorization: ***");
    EXPECT_EQ(LogRedactor::RedactHeader("PackageName", "com.x"), "PackageName: com.x");
}

}  // namespace
}  // namespace jambry
