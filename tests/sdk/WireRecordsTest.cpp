// MessagePack and JSON forms of the SDK's wire records.
#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/Constants.h"
#include "sdk/wire/AppInfo.h"
#include "sdk/wire/ConfigResponse.h"
#include "sdk/wire/GeoInfo.h"
#include "sdk/wire/MessagePackSerializer.h"
#include "sdk/wire/SDKVersion.h"
#include "sdk/wire/Ticks.h"
#include "sdk/wire/UpdateInfo.h"
#include "sdk/wire/VarkelVersion.h"
#include "sdk/wire/WireFormatters.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace jambry {
namespace {

// Two lower-case digits per byte, high half first, so 0xdc gives "dc" and results compare directly
// with the fixtures below.
std::string Hex(const std::vector<std::uint8_t>& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// Undoes Hex, but returns text, the form in which the fixtures go to Deserialize. The bound i + 1
// leaves out an odd last digit, and a pair without a hex digit makes std::stoi throw.
std::string Bytes(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// TicksAndUtcOffset below ties this to 2024-01-04 21:20 UTC, which is 1704403200 seconds in Unix
// time.
constexpr std::int64_t kTicks = 638400000000000000LL;

// Fixtures written by hand from the record layouts.
constexpr const char* kLoginInfoHex =
    "dc0012a3617070a464657631a3312e3001a5636f6d2e78a7312e322e332e39a0a16da848616e6468656c64a54f74686572a008cd1000"
    "a0cf08dc0d6ae89c0000a2564ea0a137";
// Fields are told apart by position alone, with no names in the bytes. Changing the order of a
// record's fields therefore breaks these texts and the reading of bytes written in the old order.
constexpr const char* kLoginResponseHex = "9aa3746f6bcf08dc0d6ae89c0000a27531ccc81400c3c2c300";
constexpr const char* kEventPageHex =
    "9292ab6c6576656c5f73746172749292a56c6576656ca13392ae696e7374616c6c4368616e6e656ca092a178c0";

// deviceName, processorType, userClassify and installChannel stay empty, so the fixtures also
// cover empty texts. loginDate and utcOffset are set by hand because the constructor fills them
// from the clock, which would make the bytes differ from run to run.
LoginInfo SampleLoginInfo() {
    LoginInfo v;
    v.appId = "app";
    v.deviceId = "dev1";
    v.version = "1.0";
    v.os = 1;
    v.pkName = "com.x";
    v.sdkVersion = "1.2.3.9";
    v.deviceModel = "m";
    v.deviceType = "Handheld";
    v.operatingSystemFamily = "Other";
    v.processorCount = 8;
    v.systemMemorySize = 4096;
    v.loginDate = kTicks;
    v.countryCode = "VN";
    v.utcOffset = "7";
    return v;
}

LoginResponse SampleLoginResponse() {
    LoginResponse r;
    r.accessToken = "tok";
    r.utcTime = kTicks;
    r.userId = "u1";
    // Set here because the constructor takes the batch size current in Constants, which other
    // tests may have changed.
    r.logBatchSize = 200;
    r.delayTimeSendScore = 20;
    r.delaySendTimePlay = 0;
    r.isTest = true;
    r.isNew = false;
    r.allowTracking = true;
    r.createdAt = 0;
    return r;
}

EventPage SamplePage() {
    EventItem a("level_start");
    a.AddParameter(Parameter("level", 3));
    a.AddParameter(Parameter("installChannel", ""));
    // An event with no list at all, which is not the same as one with an empty list; the fixture
    // ends in nil for it.
    EventItem b("x", std::nullopt);
    return {a, b};
}

// The fixtures catch what a round trip cannot: the same mistake made in both the writer and the
// reader. Deserialize returns an optional, so a failed read compares unequal and fails here too.
TEST(WireMessagePack, FixturesAreByteExactBothWays) {
    EXPECT_EQ(Hex(MessagePackSerializer::Serialize(SampleLoginInfo())), kLoginInfoHex);
    EXPECT_EQ(Hex(MessagePackSerializer::Serialize(SampleLoginResponse())), kLoginResponseHex);
    EXPECT_EQ(Hex(MessagePackSerializer::Serialize(SamplePage())), kEventPageHex);

    EXPECT_EQ(MessagePackSerializer::Deserialize<LoginInfo>(Bytes(kLoginInfoHex)), SampleLoginInfo());
    EXPECT_EQ(MessagePackSerializer::Deserialize<LoginResponse>(Bytes(kLoginResponseHex)), SampleLoginResponse());
    EXPECT_EQ(MessagePackSerializer::Deserialize<EventPage>(Bytes(kEventPageHex)), SamplePage());
}

TEST(WireMessagePack, IntegersTakeTheSmallestForm) {
    struct Case {
        std::int32_t value;
        const char* hex;
    };
    // processorCount is key 11 of LoginInfo; check just that element's bytes.
    for (auto c : std::vector<Case>{{0, "00"}, {127, "7f"}, {128, "cc80"}, {255, "ccff"}, {256, "cd0100"},
                                    {65536, "ce00010000"}, {-1, "ff"}, {-32, "e0"}, {-33, "d0df"},
                                    {-129, "d1ff7f"}, {-40000, "d2ffff63c0"}}) {
        MailBoxItem m;
        m.type = static_cast<MailContentType>(c.value);
        // The array header and three empty texts take one byte each, so 4 bytes, or 8 digits, come
        // before the type. Later elements follow it, hence the comparison over the expected length
        // only.
        auto hex = Hex(MessagePackSerializer::Serialize(m));
        // [id, title, body, type, ...]: 0x97 a0 a0 a0 <type>
        EXPECT_EQ(hex.substr(8, std::string(c.hex).size()), c.hex) << c.value;
    }
    LoginResponse r;
    // Below the 32-bit minimum of -2147483648, so it needs the signed form with marker d3 and
    // eight bytes.
    r.createdAt = -5000000000LL;
    auto hex = Hex(MessagePackSerializer::Serialize(r));
    EXPECT_NE(hex.find("d3fffffffed5fa0e00"), std::string::npos) << hex;
}

TEST(WireMessagePack, EveryRecordRoundTrips) {
    EXPECT_EQ(MessagePackSerializer::Deserialize<LoginInfo>(MessagePackSerializer::Serialize(SampleLoginInfo())),
              SampleLoginInfo());
    Parameter p("duration", std::int64_t{-9000000000LL});
    EXPECT_EQ(MessagePackSerializer::Deserialize<Parameter>(MessagePackSerializer::Serialize(p)), p);
    MailBoxItem m;
    m.id = "m1";
    m.title = "Hello";
    m.body = "Body \xC3\xA9";
    m.type = MailContentType::OpenLink;
    m.reward = "gold:100";
    m.link = "https://example.org/";
    m.createdAt = kTicks;
    std::vector<MailBoxItem> mails{m, m};
    auto back = MessagePackSerializer::Deserialize<std::vector<MailBoxItem>>(MessagePackSerializer::Serialize(mails));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, mails);
    // A missing record is nil and reads back as none.
    std::optional<LoginInfo> none;
    auto nilBytes = MessagePackSerializer::Serialize(none);
    EXPECT_EQ(Hex(nilBytes), "c0");
    std::string error;
    // No record and a failed read both come back as an empty optional; only the error text tells
    // them apart, and for nil it stays empty.
    EXPECT_FALSE(MessagePackSerializer::Deserialize<LoginInfo>(nilBytes, &error));
    EXPECT_TRUE(error.empty());
}

TEST(WireMessagePack, ShortAndLongArraysFollowTheKeyRules) {
    // 20 elements: the first 18 are read, the other two skipped.
    std::string twenty = Bytes(kLoginInfoHex);
    // The header is dc and a two-byte count; index 2 is its low byte, raised from 18 to 20 to
    // match the two elements added next.
    twenty[2] = 20;
    twenty += Bytes("a178c3");
    EXPECT_EQ(MessagePackSerializer::Deserialize<LoginInfo>(twenty), SampleLoginInfo());

    // 3 elements of a reply: the rest keep the constructor's values (the current batch size).
    Constants::SetLogBatchSize(25);
    // The batch size has to be set before the read, because the record is constructed first and
    // then filled. Resetting comes before ASSERT_TRUE, which leaves the test on failure and would
    // let 25 leak into later tests.
    auto r = MessagePackSerializer::Deserialize<LoginResponse>(Bytes("93a3746f6b05a27531"));
    Constants::Reset();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->accessToken, "tok");
    EXPECT_EQ(r->utcTime, 5);
    EXPECT_EQ(r->userId, "u1");
    EXPECT_EQ(r->logBatchSize, 25);
    EXPECT_EQ(r->delayTimeSendScore, 20);
    EXPECT_FALSE(r->allowTracking);

    // A parameter whose value is nil reads as empty text; an event without key 1 has no list.
    auto p = MessagePackSerializer::Deserialize<Parameter>(Bytes("92a161c0"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->value, "");
    auto e = MessagePackSerializer::Deserialize<EventItem>(Bytes("91a165"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eventName, "e");
    EXPECT_FALSE(e->parameters.has_value());

    // Mailbox flags are not on the wire.
    auto m = MessagePackSerializer::Deserialize<MailBoxItem>(Bytes("92a1698c"));
    EXPECT_FALSE(m);  // title must be text
    auto m3 = MessagePackSerializer::Deserialize<MailBoxItem>(Bytes("94a169a174a16203"));
    ASSERT_TRUE(m3);
    EXPECT_EQ(m3->type, MailContentType::OpenLink);
    EXPECT_FALSE(m3->read);
    EXPECT_FALSE(m3->used);
    EXPECT_EQ(m3->metaData, "");
}

TEST(WireMessagePack, BadInputFailsWithoutHarm) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // 200 one-element arrays inside one another around a nil: complete MessagePack, so the trouble
    // is not a missing end.
    std::string deep(200, '\x91');
    deep += '\xc0';
    // The two huge headers announce 4294967295 elements or bytes and nothing follows, so a reader
    // that reserved space by the count alone could run out of memory instead of returning an
    // error.
    for (const auto& c : std::vector<Case>{
             {"empty", ""},
             {"truncated", Bytes("dc0012a3617070")},
             {"not an array", Bytes("a3617070")},
             {"wrong element type", Bytes("920101")},
             {"integer out of range", Bytes("9aa0cf00000001000000000000")},
             {"huge array header", Bytes("ddffffffff")},
             {"huge string header", Bytes("dbffffffff")},
             {"too deep", deep},
             {"reserved byte", Bytes("c1")},
         }) {
        std::string error;
        EXPECT_FALSE(MessagePackSerializer::Deserialize<LoginResponse>(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(MessagePackSerializer::Deserialize<EventPage>(c.bytes)) << c.name;
    }
}

TEST(WireRecords, AddParameterReplacesAndMovesToTheEnd) {
    EventItem e("ev", std::vector<Parameter>{{"a", "1"}, {"b", "2"}, {"A", "3"}});
    // Names match by exact case: "a" is taken out and put back last with its new value, while "A"
    // stays.
    e.AddParameter(Parameter("a", "9"));
    ASSERT_TRUE(e.parameters);
    EXPECT_EQ(*e.parameters, (std::vector<Parameter>{{"b", "2"}, {"A", "3"}, {"a", "9"}}));
    EventItem none("ev", std::nullopt);
    none.AddParameter(Parameter("installChannel", ""));
    EXPECT_EQ(none.parameters->size(), 1u);
}

TEST(WireRecords, ParameterTextForms) {
    EXPECT_EQ(Parameter("n", std::int64_t{-42}).value, "-42");
    EXPECT_EQ(Parameter("n", 7).value, "7");
    EXPECT_EQ(Parameter("n", 0.1).value, "0.1");
    EXPECT_EQ(Parameter("n", 2.5f).value, "2.5");
    EXPECT_EQ(Parameter("n", 60.0).value, "60");
    EXPECT_EQ(Parameter("n", static_cast<const char*>(nullptr)).value, "");

    // A locale with a decimal comma and digit grouping changes nothing.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // Groups of three digits: a stream in this locale would write 1234567 as 1.234.567 and
        // 1234.5 as 1.234,5.
        std::string do_grouping() const override { return "\3"; }
    };
    // std::locale owns the facet, so it is not deleted here. The checks before the old locale is
    // put back do not leave the test when they fail, so later tests see the old one.
    const auto previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(Parameter("n", 1234.5).value, "1234.5");
    EXPECT_EQ(Parameter("n", 1234567).value, "1234567");
    std::locale::global(previous);
}

TEST(WireRecords, LoginInfoConstructorsAndValidity) {
    LoginInfo::DeviceQuery q;
    q.deviceId = [] { return std::optional<std::string>("D-1"); };
    q.appVersion = [] { return std::optional<std::string>("2.0.1"); };
    q.packageName = [] { return std::optional<std::string>("com.brenmo.game"); };
    // A getter that throws and one that returns nothing both leave just their own field empty; the
    // fields after them are still filled. A getter left unset, as for systemMemorySize, gives 0.
    q.deviceName = []() -> std::optional<std::string> { throw std::runtime_error("refused"); };
    q.deviceModel = [] { return std::optional<std::string>(); };
    q.processorCount = [] { return std::optional<std::int32_t>(4); };
    q.platform = [] { return std::optional<std::int32_t>(7); };
    LoginInfo::SetDeviceQuery(q);
    LoginInfo a("  my-app \n");
    EXPECT_EQ(a.appId, "my-app");
    EXPECT_EQ(a.deviceId, "D-1");
    EXPECT_EQ(a.version, "2.0.1");
    EXPECT_EQ(a.os, 1);
    EXPECT_EQ(a.pkName, "com.brenmo.game");
    EXPECT_EQ(a.deviceName, "");
    EXPECT_EQ(a.deviceModel, "");
    EXPECT_EQ(a.processorCount, 4);
    EXPECT_EQ(a.systemMemorySize, 0);
    EXPECT_EQ(a.sdkVersion, VarkelVersion::Sdk());
    EXPECT_TRUE(a.IsValid());
    // Given an explicit os of 3, the record takes that and leaves pkName empty although the query
    // offers a package name.
    LoginInfo browser("app", 3);
    EXPECT_EQ(browser.os, 3);
    EXPECT_EQ(browser.pkName, "");
    LoginInfo::SetDeviceQuery({});

    LoginInfo blank;
    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(blank.os, 0);
    auto before = Ticks::UtcNow();
    LoginInfo now;
    EXPECT_GE(now.loginDate, before - Ticks::kPerSecond);
    EXPECT_LE(now.loginDate, Ticks::UtcNow());
    // Each of the three is blanked alone in a record that is otherwise valid, so IsValid must
    // check every one of them.
    for (auto missing : {&LoginInfo::appId, &LoginInfo::deviceId, &LoginInfo::version}) {
        LoginInfo v = SampleLoginInfo();
        ASSERT_TRUE(v.IsValid());
        v.*missing = "";
        EXPECT_FALSE(v.IsValid());
    }
}

TEST(WireRecords, TicksAndUtcOffset) {
    // 2024-01-04 21:20 UTC.
    std::chrono::system_clock::time_point t{std::chrono::seconds(1704403200)};
    EXPECT_EQ(Ticks::FromSystemTime(t), kTicks);
    EXPECT_EQ(Ticks::ToSystemTime(Ticks::FromSystemTime(t)), t);
    // Part hours are cut toward zero: 330 minutes are 5.5 hours and give "5", -210 are -3.5 and
    // give "-3", where rounding down would give "-4".
    for (auto [minutes, text] : std::vector<std::pair<int, std::string>>{{330, "5"}, {-210, "-3"}, {0, "0"}, {-60, "-1"}}) {
        engine::Clock::SetLocalOffsetMinutes(minutes);
        EXPECT_EQ(Ticks::UtcOffsetHoursText(), text) << minutes;
        EXPECT_EQ(LoginInfo().utcOffset, text);
    }
    // The offset and the clock source are global, so each is handed back before the test ends.
    engine::Clock::SetLocalOffsetMinutes(std::nullopt);
    engine::Clock::SetSource([] { return kTicks; });
    EXPECT_EQ(LoginInfo().loginDate, kTicks);
    engine::Clock::ResetSource();
}

TEST(WireJson, EventLineAndLoginFileForms) {
    EventItem e("time_play_realtime_log");
    e.AddParameter(Parameter("duration", 60));
    e.AddParameter(Parameter("installChannel", ""));
    // Comparing whole texts pins the order of members too. The duration appears as "60" in quotes
    // because parameters store text.
    EXPECT_EQ(engine::ToJsonText(e),
              R"({"eventName":"time_play_realtime_log","parameters":[{"name":"duration","value":"60"},)"
              R"({"name":"installChannel","value":""}]})");
    EventItem back;
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(e), back));
    EXPECT_EQ(back, e);

    auto json = engine::ToJsonText(SampleLoginInfo());
    EXPECT_EQ(json,
              R"({"appId":"app","deviceId":"dev1","version":"1.0","os":1,"pkName":"com.x","sdkVersion":"1.2.3.9",)"
              R"("deviceName":"","deviceModel":"m","deviceType":"Handheld","operatingSystemFamily":"Other",)"
              R"("processorType":"","processorCount":8,"systemMemorySize":4096,"userClassify":"",)"
              R"("loginDate":638400000000000000,"countryCode":"VN","installChannel":"","utcOffset":"7"})");
    LoginInfo li;
    ASSERT_TRUE(engine::FromJsonText(json, li));
    EXPECT_EQ(li, SampleLoginInfo());
}

TEST(WireJson, ConfigReplyDefaults) {
    // Members missing from the reply keep their default values, inside domains as well.
    ConfigResponse c;
    ASSERT_TRUE(engine::FromJsonText(R"({"data":"x","domains":{"sso":"http://127.0.0.1:9"}})", c));
    EXPECT_EQ(c.environment, Environment::Production);
    EXPECT_EQ(c.backgroundInterval, 2000);
    EXPECT_EQ(c.backgroundIntervalMax, 5000);
    EXPECT_EQ(c.data, "x");
    ASSERT_TRUE(c.domains);
    EXPECT_EQ(c.domains->sso, "http://127.0.0.1:9");
    EXPECT_EQ(c.domains->game, "");
    ConfigResponse d;
    // A null domains reads as none. The interval of 7000 lies above the default maximum of 5000
    // and is still kept as sent.
    ASSERT_TRUE(engine::FromJsonText(R"({"environment":1,"domains":null,"backgroundInterval":7000})", d));
    EXPECT_EQ(d.environment, Environment::Development);
    EXPECT_FALSE(d.domains);
    EXPECT_EQ(d.backgroundInterval, 7000);
    EXPECT_EQ(d.Clone(), d);
    ConfigResponse e;
    // The top level must be an object: broken text and a well-formed array are both refused.
    EXPECT_FALSE(engine::FromJsonText("not json", e));
    EXPECT_FALSE(engine::FromJsonText("[1,2]", e));
}

TEST(WireJson, ReportRecordsRoundTrip) {
    AppInfo a;
    a.SetAdjustInfo(AdjustInfo(" tokenKey ", "sandbox", " 4.38 "));
    a.SetMAXInfo(MAXInfo(" k ", "12.1", {{"Reward", "u1", MAXAdFormat::Rewarded}, {"Inter", "u2", MAXAdFormat::Interstitial}}));
    a.SetAdmobInfo(AdmobInfo{"ca-app", {{"Banner", "b1", AdmobAdFormat::Banner300x250}}});
    a.SetFacebookInfo(FacebookInfo{"fb", "ct"});
    a.packageName = "com.x";
    EXPECT_EQ(a.adjustInfo->appTokenKey, "tokenKey");
    EXPECT_EQ(a.adjustInfo->sdkVersion, "4.38");
    EXPECT_EQ(a.maxInfo->sdkKey, "k");
    auto text = engine::ToJsonText(a);
    // A record that was never set is written as null, not left out; ad formats go out as numbers.
    EXPECT_NE(text.find(R"("ironSourceInfo":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("adFormat":5)"), std::string::npos);
    AppInfo back;
    ASSERT_TRUE(engine::FromJsonText(text, back));
    EXPECT_EQ(back, a);

    SDKVersion v;
    EXPECT_EQ(v.engineVersion, JAMBRY_VERSION);
    v.varkelSdk = VarkelVersion::Sdk();
    SDKVersion w = v;
    EXPECT_EQ(v, w);
    w.facebookSdk = "1";
    EXPECT_NE(v, w);
    // w still holds "1" in facebookSdk, so equality afterwards shows that reading replaced it.
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(v), w));
    EXPECT_EQ(v, w);

    UpdateInfo u;
    ASSERT_TRUE(engine::FromJsonText(R"({"forceUpdate":1,"version":"2","link":"l"})", u));
    EXPECT_EQ(u.forceUpdate, 1);
    EXPECT_EQ(u.message, "");
    GeoInfo g;
    ASSERT_TRUE(engine::FromJsonText(R"({"country":"VN","city":"x"})", g));
    EXPECT_EQ(g.country, "VN");

    MailBoxItem m;
    ASSERT_TRUE(engine::FromJsonText(R"({"id":"1","type":4,"read":true,"metaData":"z"})", m));
    EXPECT_EQ(m.type, MailContentType::Input);
    EXPECT_TRUE(m.read);
    EXPECT_EQ(m.metaData, "z");
}

TEST(WireFormattersRegistration, RegistersOnce) {
    // The first result is not checked, since something earlier in the process may have registered
    // already; only a repeat must report false.
    WireFormatters::Register();
    EXPECT_TRUE(WireFormatters::IsRegistered());
    EXPECT_FALSE(WireFormatters::Register());
}

}  // namespace
}  // namespace jambry
