// Login, the token on requests, relogin after an expired token, and the login retry rules.
#include "sdk/net/ServiceAddress.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "sdk/wire/Ticks.h"

namespace jambry::sdktest {
namespace {

TEST_F(SdkClientTest, LogsInWithTheDeviceRecordAndSendsEventsWithItsToken) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    const auto logins = backend.Logins();
    // A single login is expected; a repeat would mean that the client tried again after a success.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].appId, "test-app");
    EXPECT_EQ(logins[0].os, 1);
    EXPECT_EQ(logins[0].countryCode, "US");  // from the geo lookup, then kept
    EXPECT_EQ(engine::PlayerPrefs::GetString("CountryCode"), "US");
    EXPECT_FALSE(client->UserId().empty());

    VarkelAnalytics::LogEvent("probe", {Parameter("n", 1)});
    ASSERT_TRUE(PumpUntil([&] { return backend.Events().size() == 1; }));
    const auto e = backend.Events()[0];
    EXPECT_EQ(e.eventName, "probe");
    // The caller gave one parameter and the client adds three: sdkVersion in front, utcTime and
    // installChannel behind. That makes 4 and leaves index 1 for "n".
    ASSERT_EQ(e.parameters->size(), 4u);
    EXPECT_EQ((*e.parameters)[0].name, "sdkVersion");
    EXPECT_EQ((*e.parameters)[2].name, "utcTime");
    EXPECT_EQ((*e.parameters)[3].name, "installChannel");

    for (const auto& r : backend.Requests()) {
        if (r.path == "/api/geo") continue;  // an outside service: no app headers
        // A missing header turns into "?", so it fails the comparison and shows up in the message
        // together with the path.
        EXPECT_EQ(r.packageName.value_or("?"), "com.brenmo.game.cooking.quorvo.jambry") << r.path;
        if (r.path == "/api/auth/sdk/login") {
            EXPECT_FALSE(r.authorization) << "no token before login";
            EXPECT_EQ(r.contentType.value_or(""), "application/x-msgpack");
        }
        if (r.path == "/api/analytic/log/event/batch") {
            // The comparison with the current token works because no relogin takes place in this
            // test.
            EXPECT_EQ(r.authorization.value_or(""), "Bearer " + client->GetAccessToken());
            EXPECT_EQ(r.contentType.value_or(""), "application/x-msgpack");
        }
    }
}

TEST_F(SdkClientTest, AnExpiredTokenOnTheSenderTriggersExactlyOneRelogin) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    const auto firstToken = client->GetAccessToken();
    // Only the analytics path is made to fail, so the sender meets the expired token while the
    // relogin itself can succeed. The settings are read, changed and written back, which keeps the
    // other fields as they were.
    auto f = backend.Faults().Get();
    f.expiredToken = true;
    f.pathPrefix = "/api/analytic";
    backend.Faults().Set(f);
    VarkelAnalytics::LogEvent("during_expiry");
    ASSERT_TRUE(PumpUntil([&] { return backend.Logins().size() == 2; }));
    // Cleared only after the second login has been seen; until then the sender has to keep meeting
    // the fault.
    backend.Faults().Clear();
    ASSERT_TRUE(PumpUntil([&] { return backend.Events().size() == 1; }));  // the file made meanwhile is re-sent
    // Twelve seconds is more than the 10 second login retry interval, so a third login on that
    // timer would have shown itself by now.
    PumpSeconds(12);
    EXPECT_EQ(backend.Logins().size(), 2u);
    EXPECT_NE(client->GetAccessToken(), firstToken);
    EXPECT_FALSE(client->ShouldRelogin());
}

// A login reply's server clock at either end of the 64-bit range overflowed the offset sums.
TEST_F(SdkClientTest, AnOutOfRangeServerClockOrAnOversizeTokenIsRefusedWithALogLine) {
    // The client is not started, so the replies passed in by hand below are the only source of its
    // server clock and token.
    MakeClient(/*init=*/false);
    engine::Log::Capture log;
    LoginResponse good;
    good.accessToken = "t";
    good.utcTime = Ticks::UtcNow() + 3600 * Ticks::kPerSecond;
    client->ProcessLoginInfo(good);
    // Measures the offset afresh on each call, in whole seconds. The tolerance of 2 covers the
    // rounding and the time that passes between the two clock readings.
    const auto ahead = [&] { return (client->GetServerUtcTime() - Ticks::UtcNow()) / Ticks::kPerSecond; };
    EXPECT_NEAR(static_cast<double>(ahead()), 3600.0, 2.0);
    // The values are both ends of the 64-bit range and the first step outside the valid range on
    // either side, -1 and kMaxValue + 1. After each one the hour from the good reply must still be
    // in force, so a refused clock neither changes nor clears the offset.
    for (std::int64_t t : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           std::int64_t{-1}, Ticks::kMaxValue + 1}) {
        LoginResponse bad = good;
        bad.utcTime = t;
        client->ProcessLoginInfo(bad);
        EXPECT_NEAR(static_cast<double>(ahead()), 3600.0, 2.0) << t;
    }
    EXPECT_TRUE(log.Contains("out of range and is ignored"));

    // A token beyond its bound is refused: the earlier one stays.
    LoginResponse huge = good;
    // One byte over the bound: 8192 + 1 gives the 8193 in the log line. The copy keeps the good
    // clock, so the token is the only reason for the refusal.
    huge.accessToken = std::string(VarkelClientCore::kMaxTokenBytes + 1, 'x');
    client->ProcessLoginInfo(huge);
    EXPECT_EQ(client->GetAccessToken(), "t");
    EXPECT_TRUE(log.Contains("the token is 8193 bytes, more than 8192; refused"));
}

TEST_F(SdkClientTest, A401ToTheLoginItselfOnlyRetriesOnItsTimer) {
    backend.Faults().SetErrorStatus(401, std::string("Unauthorized"));
    // The fault covers only the login path, so other requests such as the geo lookup are still
    // answered.
    backend.Faults().SetPathPrefix("/api/auth");
    MakeClient();
    // Attempts come 10 s apart; the 401 itself starts none.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/auth/sdk/login") >= 3; }, 60 * 60));
    // Nine seconds stays inside the 10 second gap, so the count must not move. Waiting for the
    // background work afterwards makes sure that a request already under way would be counted.
    PumpSeconds(9);
    engine::Background::WaitIdle();
    EXPECT_EQ(RequestsTo("/api/auth/sdk/login"), 3u);
    EXPECT_FALSE(client->IsLoggedIn());
}

TEST_F(SdkClientTest, AFailedReloginWaitsTheLoginRetryIntervalBeforeTheNext) {
    MakeClient();
    // Logged in, and the version report after the login answered before the faults begin.
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn() && RequestsTo("/api/app/setSDKVersion") == 1; }));
    // The sender meets an expired token, and the relogin itself is refused too.
    backend.Faults().SetPathPrefix("/api/a");
    backend.Faults().SetErrorStatus(401, std::string("Unauthorized"));
    VarkelAnalytics::LogEvent("during_expiry");
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/auth/sdk/login") >= 2; }));
    // Eight seconds is still short of the retry interval: the count stays at the first login plus
    // the one refused relogin, and the wish to log in again is kept.
    PumpSeconds(8);
    EXPECT_EQ(RequestsTo("/api/auth/sdk/login"), 2u) << "no relogin before the retry interval";
    EXPECT_TRUE(client->ShouldRelogin());
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/auth/sdk/login") == 3; }, 60 * 4));
    backend.Faults().Clear();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn() && !client->ShouldRelogin(); }, 60 * 12));
}

TEST_F(SdkClientTest, AForegroundUnauthorizedReplyClearsTheTokenAndLogsInOnce) {
    MakeClient();
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    // The tokens end at the back end only; the client learns of it from the next reply and until
    // then counts as logged in.
    backend.ExpireAllTokens();
    std::optional<std::int64_t> code;
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/properties", "GET");
    client->StartRoutine(client->SendRequest<std::string>(request, {}, [&](std::int64_t c, const std::string&) {
        code = c;
        EXPECT_TRUE(client->IsLoggedIn()) << "the callback runs before the token is cleared";
    }, true));
    ASSERT_TRUE(PumpUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 401);
    // Has to be checked before any more frames are pumped, since the new login may complete in
    // them.
    EXPECT_FALSE(client->IsLoggedIn());
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    // Eleven seconds is past the 10 second retry interval, so a repeated login would be seen. The
    // two expected are the first one and the one after the 401.
    PumpSeconds(11);
    EXPECT_EQ(backend.Logins().size(), 2u);
}

TEST_F(SdkClientTest, ConfigurationReplyIsAppliedAndItsQueryValuesAreEscaped) {
    MakeClient(false);
    // Both values hold characters with a meaning in a query. Unescaped, "a&b c" would end appId at
    // "a" and begin another parameter.
    client->SetAppId("a&b c");
    Frames(1);
    std::optional<ConfigResponse> got;
    client->GetConfig([&](const ConfigResponse& r) { got = r; }, "dev/1?x");
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->domains->sso, backend.BaseUrl());
    EXPECT_EQ(client->GetBackgroundInterval(), 5000);
    EXPECT_EQ(client->GetBackgroundIntervalMax(), 10000);
    const auto config = LastRequestTo("/api/config");
    ASSERT_TRUE(config);
    const auto& query = config->query;
    // The back end sees the decoded values, so equality with the original text shows that the
    // escaping is undone exactly.
    EXPECT_EQ(query.at("appId"), "a&b c");
    EXPECT_EQ(query.at("deviceId"), "dev/1?x");
    EXPECT_EQ(query.at("platform"), "1");
}

TEST_F(SdkClientTest, ConfigurationFailuresEndInTheProductionFallback) {
    MakeClient(false);
    Frames(1);
    // The reply arrives but its body cannot be read, so it is the decoding that fails and not the
    // request.
    backend.Faults().SetUndecodableBody(true);
    engine::Log::Capture capture;
    std::optional<ConfigResponse> got;
    client->GetConfig([&](const ConfigResponse& r) { got = r; });
    // The callback runs on failure too, so a caller waiting for the configuration is not left
    // without an answer.
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(capture.Contains("GetConfig Error2: "));
    EXPECT_EQ(got->environment, Environment::Production);
    EXPECT_EQ(got->data, "");
}

TEST(ServiceAddressTest, OnlyAbsoluteHttpAddressesAreAcceptedFromConfiguration) {
    struct Case {
        const char* url;
        bool allowPlainHttp;
        std::optional<std::string> expected;
    };
    // An empty expected value means refused. A trailing slash is dropped, so that paths beginning
    // with "/" can be appended. Loopback hosts may use plain http without the flag; the flag opens
    // http for other hosts but no other scheme. User names, queries and spaces are refused, and
    // "127.0.0.1.evil.com" only begins like a loopback address.
    const Case cases[] = {
        {"https://api.example.com", false, "https://api.example.com"},
        {"https://api.example.com/", false, "https://api.example.com"},
        {"http://127.0.0.1:8080", false, "http://127.0.0.1:8080"},
        {"http://localhost:1", false, "http://localhost:1"},
        {"http://api.example.com", false, std::nullopt},
        {"http://api.example.com", true, "http://api.example.com"},
        {"ftp://api.example.com", true, std::nullopt},
        {"api.example.com", true, std::nullopt},
        {"", true, std::nullopt},
        {"https://user@api.example.com", false, std::nullopt},
        {"https://api.example.com?x=1", false, std::nullopt},
        {"https://api.exa mple.com", false, std::nullopt},
        {"http://127.0.0.1.evil.com", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ServiceAddress::Accept(c.url, c.allowPlainHttp), c.expected) << c.url;
}

TEST(DomainHelperTest, ARejectedConfigurationAddressKeepsThePreviousOneUntilTheNextSwitch) {
    DomainHelper::Reset();
    DomainHelper::Load(DomainConfig{"https://g", "https://p", "https://d", "https://s", "https://a", "https://l", "https://t"},
                       "https://c");
    // Three of the seven addresses are unacceptable: a script scheme, plain http to an outside
    // host and an empty one. Each address is judged alone, so the good ones are taken while the
    // Varkel, SSO and ads addresses keep their loaded values.
    DomainConfig reply{"https://g2", "javascript:x", "https://d2", "http://evil.example", "", "https://l2", "https://t2"};
    DomainHelper::SetDomain(reply);
    EXPECT_EQ(DomainHelper::domainSSO, "https://s");  // active addresses wait for the switch
    // This switch is what copies the accepted addresses into the active ones.
    DomainHelper::SetDomain(Environment::Production);
    EXPECT_EQ(DomainHelper::domainGame, "https://g2");
    EXPECT_EQ(DomainHelper::domainVarkel, "https://p");
    EXPECT_EQ(DomainHelper::domainSSO, "https://s");
    EXPECT_EQ(DomainHelper::domainAds, "https://a");
    EXPECT_EQ(DomainHelper::domainAnalytic, "https://l2");
    DomainHelper::SetDomain(Environment::Development);
    EXPECT_EQ(DomainHelper::domainAnalytic, "https://d2");
    EXPECT_EQ(DomainHelper::GetLoginUrl(RequestContentType::MessagePack), "https://d2/api/auth/sdk/login");
    // The addresses are static, so they are put back for the tests that follow.
    DomainHelper::Reset();
}

}  // namespace
}  // namespace jambry::sdktest
