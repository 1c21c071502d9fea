// The main service's calls against the stand-in back end: user properties (held while logged out),
// notification claims, gift codes, server time, the update check and the version reports.
#include "engine/Log.h"
#include "sdk/services/ValidatorGiftCode.h"
#include "sdk/services/VarkelApp.h"
#include "sdk/services/VarkelNotificationData.h"
#include "sdk/services/VarkelTester.h"
#include "sdk/services/VarkelTime.h"
#include "sdk/services/VarkelUser.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

namespace jambry::sdktest {
namespace {

// Exercises the service calls both before and after login, so each test decides when the client is
// made. Before login, property changes are held back, while notification and gift code calls are
// refused at once. After login a test starts a call, pumps frames until a callback or the back
// end's records show the result, and then checks what was sent. Faults switched on at the back end
// also affect later calls, so tests clear them between steps.
class SdkServicesTest : public SdkClientTest {
protected:
    // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
    void LogIn() {
        MakeClient();
        ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    }
    // Usable only after the back end has recorded a login, since it reads the last entry of that
    // list.
    std::string DeviceId() const { return backend.Logins().back().deviceId; }
    std::optional<backend::Backend::ReceivedRequest> Last(const std::string& path) const {
        // Scans the whole request log and keeps the latest exact match, so repeated calls to a
        // path give the newest one. The result is empty when nothing matched, and callers read it
        // directly, so they first wait until the request has arrived.
        std::optional<backend::Backend::ReceivedRequest> last;
        for (const auto& r : backend.Requests())
            if (r.path == path) last = r;
        return last;
    }
};

TEST_F(SdkServicesTest, PropertiesSetWhileLoggedOutAreMergedAndSentOnceLoggedIn) {
    // Capturing starts before the first property is set, so the warnings about dropped entries are
    // caught whenever they are written.
    engine::Log::Capture log;
    MakeClient(false);
    // The three calls merge by property name. The second "name" replaces "Ann" with "Bo|b" but
    // keeps its first position, and new names go to the end. The held text still contains the
    // barred values, as the check comes later, at sending.
    VarkelUser::SetUserProperties(std::vector<Property>{{PropertyPreset::name, "Ann"}, {PropertyPreset::scene, "Hub"}});
    VarkelUser::SetUserProperties(std::vector<Property>{{PropertyPreset::name, "Bo|b"}, {PropertyPreset::lang, "en"}});
    VarkelUser::SetUserProperties(std::vector<Property>{{PropertyPreset::avatar, "a|b"}, {PropertyPreset::userType, "f1"}});
    EXPECT_EQ(engine::JsonDump(VarkelUser::HeldProperties()),
              R"({"name":"Bo|b","scene":"Hub","lang":"en","avatar":"a|b","userType":"f1"})");
    // Several frames pass to show that held properties are not sent while there is no login.
    Frames(5);
    EXPECT_EQ(RequestsTo("/api/user/set"), 0u);
    client->Init();
    // Waits for the delayed send to end as well as for its request. The count of 1 also shows that
    // the three calls left as a single request.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/user/set") == 1 && !VarkelUser::IsDelayedSendRunning(); }));
    // A bar in a name or an avatar drops that entry; the same bar under another name is kept.
    EXPECT_EQ(backend.UserPropertiesOf(DeviceId()), R"({"scene":"Hub","lang":"en","userType":"f1"})");
    EXPECT_TRUE(log.Contains("Invalid character in Bo|b"));
    EXPECT_TRUE(log.Contains("Invalid character in a|b"));

    // Logged in: sent at once, one request per call.
    VarkelUser::SetUserProperties(std::vector<Property>{{PropertyPreset::scene, "x|y"}, {PropertyPreset::receiveData, 3}});
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/user/set") == 2; }));
    // The second request must add to the stored properties, not replace them: "lang" and
    // "userType" stay from the first one, "scene" changes and "receiveData" is appended.
    ASSERT_TRUE(PumpUntil([&] {
        return backend.UserPropertiesOf(DeviceId()) == R"({"scene":"x|y","lang":"en","userType":"f1","receiveData":3})";
    }));
}

TEST_F(SdkServicesTest, PropertyQueriesAndTheInstallChannel) {
    LogIn();
    VarkelUser::SetUserProperties(std::vector<Property>{{PropertyPreset::name, "Ann"}, {PropertyPreset::avatar, "a1"},
                                                        {PropertyPreset::lang, "vi"}});
    // An empty property object "{}" is two characters long, so a size above 2 means that something
    // has been stored.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/user/set") == 1 && backend.UserPropertiesOf(DeviceId())->size() > 2; }));
    std::optional<std::string> text;
    // This form hands over the reply text undecoded, so the test parses it itself and looks under
    // "data". The wanted names travel as one comma-separated field, and "lang" is left out of the
    // answer because it was not asked for.
    VarkelUser::GetProperties(std::vector<PropertyPreset>{PropertyPreset::name, PropertyPreset::avatar},
                              [&](const std::string& t) { text = t; }, {});
    ASSERT_TRUE(PumpUntil([&] { return text.has_value(); }));
    EXPECT_EQ(Last("/api/user/properties")->query.at("fields"), "name,avatar");
    EXPECT_EQ(engine::JsonDump(engine::JsonParse(*text)->at("data")), R"({"name":"Ann","avatar":"a1"})");

    std::optional<UserProperties> all;
    // Without a list of names the fields parameter is sent empty, which returns all properties,
    // here decoded into a record.
    VarkelUser::GetProperties([&](const UserProperties& p) { all = p; }, {});
    ASSERT_TRUE(PumpUntil([&] { return all.has_value(); }));
    EXPECT_EQ(all->data.at("lang"), "vi");
    EXPECT_EQ(Last("/api/user/properties")->query.at("fields"), "");

    // An unreadable reply and an error reply reach the error callback.
    std::vector<std::pair<std::int64_t, std::string>> errors;
    auto onError = [&](std::int64_t c, const std::string& m) { errors.emplace_back(c, m); };
    backend.Faults().SetUndecodableBody(true);
    VarkelUser::GetProperties([&](const UserProperties&) { ADD_FAILURE(); }, onError);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 1; }));
    // The transfer itself succeeded, so an unreadable body is reported with the HTTP code 200.
    EXPECT_EQ(errors[0].first, 200);
    backend.Faults().Clear();
    backend.Faults().SetErrorStatus(500, std::string("down"));
    VarkelUser::UpdateInstallChannel("store", "A", onError);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 2; }));
    EXPECT_EQ(errors[1], (std::pair<std::int64_t, std::string>{500, "down"}));
    backend.Faults().Clear();

    // Setting the install channel while logged in updates it on the back end.
    client->SetInstallChannel("store&x=1");
    // The second request is the one caused by SetInstallChannel; the failed UpdateInstallChannel
    // above was the first.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/user/update/install-channel") == 2; }));
    // The "&" and "=" come back as part of one value, so the channel has to be escaped when the
    // query is built.
    EXPECT_EQ(Last("/api/user/update/install-channel")->query.at("installChannel"), "store&x=1");
}

TEST_F(SdkServicesTest, NotificationClaims) {
    std::vector<std::pair<std::int64_t, std::string>> errors;
    auto onError = [&](std::int64_t c, const std::string& m) { errors.emplace_back(c, m); };
    // No client has been made yet, so both calls fail before they return, and the errors can be
    // compared without pumping a frame.
    VarkelNotificationData::ClaimNotificationData("n1", [](auto) { ADD_FAILURE(); }, onError);
    VarkelNotificationData::ClaimNotificationDatas({"n1"}, [](auto) { ADD_FAILURE(); }, onError);
    EXPECT_EQ(errors, (std::vector<std::pair<std::int64_t, std::string>>{{200, "Varkel is not Init"}, {200, "Varkel is not Init"}}));
    errors.clear();

    LogIn();
    // The outer optional tells whether the callback ran, the inner one whether it was given an
    // item.
    std::optional<std::optional<NotificationDataItem>> one;
    VarkelNotificationData::ClaimNotificationData("n/1", [&](std::optional<NotificationDataItem> i) { one = i; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return one.has_value(); }));
    EXPECT_TRUE(one->has_value());
    // The slash in the id "n/1" appears as such in the path that the back end records.
    EXPECT_EQ(Last("/api/user/notification/claim/n/1")->method, "GET");
    std::optional<std::optional<std::vector<NotificationDataItem>>> many;
    // Three ids in one call must give three items in one reply, not one callback per id.
    VarkelNotificationData::ClaimNotificationDatas({"a", "b", "c"}, [&](auto list) { many = list; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return many.has_value(); }));
    ASSERT_TRUE(many->has_value());
    EXPECT_EQ((*many)->size(), 3u);

    // An expired token surfaces as code 401 in the caller's error callback. The list was emptied
    // before the login, so this is its first entry.
    backend.Faults().SetExpiredToken(true);
    VarkelNotificationData::ClaimNotificationData("n2", [](auto) { ADD_FAILURE(); }, onError);
    ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0].first, 401);
}

TEST_F(SdkServicesTest, GiftCodes) {
    std::vector<std::string> got, failed;
    auto ok = [&](const std::string& g) { got.push_back(g); };
    auto fail = [&](const std::string& m) { failed.push_back(m); };
    // Without a client the failure arrives before the call returns, so it is checked at once.
    ValidatorGiftCode::RedeemGiftCode("WELCOME", ok, fail);
    EXPECT_EQ(failed, std::vector<std::string>{"Varkel is not Init"});
    failed.clear();

    backend.AddGiftCode("WELCOME", R"({"ruby":5})");
    LogIn();
    // A code made only of spaces counts as blank and is refused locally; the check below confirms
    // that no request left for it.
    ValidatorGiftCode::RedeemGiftCode("   ", ok, fail);
    EXPECT_EQ(failed, std::vector<std::string>{"giftCode is blank!!"});
    EXPECT_EQ(RequestsTo("/api/giftcode/sdk/check/   "), 0u);
    failed.clear();
    ValidatorGiftCode::RedeemGiftCode("WELCOME", ok, fail);
    ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{R"({"ruby":5})"});  // the gift text passed on unread
    // The first redemption used up the code, so the same text is now refused with the back end's
    // own message.
    ValidatorGiftCode::RedeemGiftCode("WELCOME", ok, fail);
    ASSERT_TRUE(PumpUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(failed.back(), "This giftcode out of quota");
    backend.Faults().SetUndecodableBody(true);
    ValidatorGiftCode::RedeemGiftCode("OTHER", ok, fail);
    // The list still holds the quota message, so this failure is the second entry and the broken
    // transfer below makes the third.
    ASSERT_TRUE(PumpUntil([&] { return failed.size() == 2; }));
    EXPECT_EQ(failed.back(), "Server error!");
    backend.Faults().Clear();
    // A transfer that fails is logged by the HTTP client with the code masked.
    {
        engine::Log::Capture log;
        backend.Faults().SetCloseConnection(true);
        ValidatorGiftCode::RedeemGiftCode("SECRETCODE42", ok, fail);
        ASSERT_TRUE(PumpUntil([&] { return failed.size() == 3; }));
        backend.Faults().Clear();
        EXPECT_TRUE(log.Contains("/api/giftcode/sdk/check/***"));
        EXPECT_FALSE(log.Contains("SECRETCODE42"));
    }
    // An unreachable device is noticed before sending, so the message is there as soon as the call
    // returns.
    platform::Services::device().SetReachable(false);
    ValidatorGiftCode::RedeemGiftCode("OTHER", ok, fail);
    EXPECT_EQ(failed.back(), "Network is not available");
}

TEST_F(SdkServicesTest, ServerTime) {
    // Ticks are steps of 100 ns counted from the start of year 1. Taking away 621355968000000000
    // for 1970 leaves 1704403200 seconds, which is the date given here.
    const std::int64_t ticks = 638400000000000000LL;  // 2024-01-04 21:20 UTC
    // A fixed clock lets the result be compared exactly instead of within a tolerance.
    backend.SetClock([ticks] { return ticks; });
    LogIn();
    std::optional<engine::DateTime> time;
    std::vector<std::string> failures;
    VarkelTime::GetUTCTime([&](engine::DateTime t) { time = t; }, [&](const std::string& e) { failures.push_back(e); });
    ASSERT_TRUE(PumpUntil([&] { return time.has_value(); }));
    EXPECT_EQ(*time, engine::DateTime::FromYmd(2024, 1, 4, 21, 20));
    // The time request carries an authorization header, so it is made here with a logged-in
    // client.
    EXPECT_EQ(Last("/api/time/utctime")->authorization.has_value(), true);

    backend.Faults().SetUndecodableBody(true);
    VarkelTime::GetUTCTime([&](engine::DateTime) { ADD_FAILURE(); }, [&](const std::string& e) { failures.push_back(e); });
    ASSERT_TRUE(PumpUntil([&] { return failures.size() == 1; }));
    // The body is parsed as a plain decimal number, and the parser's complaint is what reaches the
    // failure callback.
    EXPECT_NE(failures[0].find("is not a decimal integer"), std::string::npos);
    backend.Faults().Clear();

    std::string error;
    // Rejected are empty text, letters, a fraction, a sign, a number beyond 64 bits, and
    // 3155378976000000000, which is one tick past the last moment of the year 9999.
    for (const char* bad : {"", "12ab", "abc", "1.5", "-1", "99999999999999999999", "3155378976000000000"})
        EXPECT_FALSE(VarkelTime::ParseTicks(bad, error)) << bad;
    // Zero is the lowest value accepted, the first moment of year 1.
    EXPECT_TRUE(VarkelTime::ParseTicks("0", error));
}

TEST_F(SdkServicesTest, UpdateCheckAndVersionReports) {
    backend::BackendCatalog catalog;
    catalog.appUpdate = UpdateInfo{1, "9.9.9", "Please update", "https://example.com/app"};
    backend.SetCatalog(catalog);
    LogIn();
    // The login sent the version report already.
    ASSERT_TRUE(PumpUntil([&] { return backend.SdkVersions().size() == 1; }));
    EXPECT_EQ(backend.SdkVersions()[0].varkelSdk, VarkelClientCore::GetVarkelSDKVersion());

    std::optional<UpdateInfo> update;
    int nothing = 0;
    VarkelApp::GetUpdate("en", [&](const UpdateInfo& u) { update = u; }, [&] { ++nothing; }, {});
    ASSERT_TRUE(PumpUntil([&] { return update.has_value(); }));
    EXPECT_EQ(update->version, "9.9.9");
    EXPECT_EQ(update->forceUpdate, 1);
    // An empty catalogue offers no update, so the second callback runs instead of the first.
    backend.SetCatalog({});
    VarkelApp::GetUpdate("en", [&](const UpdateInfo&) { ADD_FAILURE(); }, [&] { ++nothing; }, {});
    ASSERT_TRUE(PumpUntil([&] { return nothing == 1; }));

    int reported = 0;
    std::vector<std::pair<std::int64_t, std::string>> errors;
    auto onError = [&](std::int64_t c, const std::string& m) { errors.emplace_back(c, m); };
    SDKVersion v;
    v.varkelSdk = "1.2.3.9";
    VarkelApp::SetSDKVersion(v, [&] { ++reported; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return reported == 1; }));
    backend.Faults().SetUndecodableBody(true);  // anything but exactly "1"
    // The HTTP status is 200, but a body other than "1" still counts as a failure, with code 200
    // and no text.
    VarkelApp::SetSDKVersion(v, [&] { ++reported; }, onError);
    ASSERT_TRUE(PumpUntil([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0], (std::pair<std::int64_t, std::string>{200, ""}));
}

TEST_F(SdkServicesTest, TestUsersReportTheirAppInformation) {
    // The client is made without logging in so that its device id can be read and registered as a
    // test device first; a login before that would not be recognised as a test user's.
    MakeClient(false);
    backend.SetTestDeviceIds({client->GetLoginInfo().deviceId});
    client->Init();
    // No test code asks for this report; it follows from the login of a registered device.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/tester/check/appinfo") == 1; }));
    EXPECT_EQ(Last("/api/tester/check/appinfo")->status, 200);
}

}  // namespace
}  // namespace jambry::sdktest
