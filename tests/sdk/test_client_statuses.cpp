// The foreground road's status codes, the API-error broadcast and the maintenance event.
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

namespace jambry::sdktest {
namespace {

// Sends requests through the client's own send routine and records what comes out by each channel:
// the success or error callback, the broadcast of API errors and the maintenance event. The record
// is emptied at the start of each Call, so it describes one request only. Setup logs the client in
// and hooks up the two events; tests then set a fault, a device state or a login state and compare
// the recorded code and text. Two tests build their requests themselves because they need other
// callbacks or a body.
struct Outcome {
    std::optional<std::int64_t> code;
    std::string message;
    std::vector<std::string> broadcast;  // "code message" of OnApiError
    std::vector<std::string> maintain;
    bool succeeded = false;
};

class SdkStatusTest : public SdkClientTest {
protected:
    void SetUp() override {
        MakeClient();
        ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
        // The two events are static, not tied to one client, so their handlers write into the
        // fixture's current record.
        VarkelClientCore::OnApiError.Add([this](const std::string&, std::int64_t c, const std::string& m) {
            outcome.broadcast.push_back(std::to_string(c) + " " + m);
        });
        VarkelClientCore::OnMaintain.Add([this](const std::string& m) { outcome.maintain.push_back(m); });
    }
    // GET of the user's properties (a call that needs the token) on the foreground road.
    void Call(bool forceAuthen = true, int maxFrames = 3000) {
        // Must come before the request starts, or codes and broadcasts of the previous call would
        // mix with the new ones.
        outcome = {};
        RequestInfo request(DomainHelper::domainVarkel + "/api/user/properties", "GET");
        request.SetTimeout(30);  // replaced by the client's time-out
        client->StartRoutine(client->SendRequest<std::string>(
            request, [this](std::optional<std::string>) { outcome.succeeded = true; },
            [this](std::int64_t c, const std::string& m) {
                outcome.code = c;
                outcome.message = m;
            },
            forceAuthen));
        // Either callback ends the wait, so an unexpected success fails the later comparison
        // instead of running into the frame limit.
        ASSERT_TRUE(PumpUntil([&] { return outcome.code.has_value() || outcome.succeeded; }, maxFrames));
    }
    Outcome outcome;
};

TEST_F(SdkStatusTest, ErrorRepliesMapToTheirCodesAndAreBroadcastFirst) {
    // Limits the fault to the user paths, so other requests, such as the login, are answered
    // normally.
    backend.Faults().SetPathPrefix("/api/user");
    backend.Faults().SetErrorStatus(418, std::string("short and stout"));
    Call();
    EXPECT_EQ(outcome.code, 418);
    EXPECT_EQ(outcome.message, "short and stout");
    EXPECT_EQ(outcome.broadcast, std::vector<std::string>{"418 short and stout"});
    // An ordinary error leaves the login in place, unlike maintenance, which ends it.
    EXPECT_TRUE(client->IsLoggedIn());

    backend.Faults().SetErrorStatus(503, std::nullopt);  // no body: the transfer's own text
    Call();
    EXPECT_EQ(outcome.code, 503);
    EXPECT_EQ(outcome.message, "HTTP 503");
}

TEST_F(SdkStatusTest, MaintenanceRaisesItsEventAndLogsOut) {
    // Runs once with a message and once without. A missing message becomes empty text, so the
    // broadcast is "600 back at noon" in the first round and "600 " with its trailing space in the
    // second.
    for (const std::optional<std::string>& message : {std::optional<std::string>("back at noon"), std::optional<std::string>()}) {
        // The second round depends on the login started by Init at the end of the first.
        ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }, 1200));
        backend.Faults().SetPathPrefix("/api/user");
        backend.Faults().SetMaintenance(message);
        Call();
        backend.Faults().Clear();
        EXPECT_EQ(outcome.code, 600);
        EXPECT_EQ(outcome.message, message.value_or(""));
        EXPECT_EQ(outcome.maintain, std::vector<std::string>{message.value_or("")});
        EXPECT_EQ(outcome.broadcast, std::vector<std::string>{"600 " + message.value_or("")});
        EXPECT_FALSE(client->IsLoggedIn());
        client->Init();
    }
}

TEST_F(SdkStatusTest, RefusalsBeforeSendingAndTheTimeOut) {
    platform::Services::device().SetReachable(false);
    Call();
    // The client produces this code itself, before anything is sent.
    EXPECT_EQ(outcome.code, 504);
    EXPECT_EQ(outcome.message, "Network is not available");
    platform::Services::device().SetReachable(true);

    // A reply slower than the client's 2 s time-out: frames keep running while it waits.
    backend.Faults().SetDelay(std::chrono::milliseconds(4000));
    const auto framesBefore = world().time().frameCount;
    // Frames keep passing during the 2 s wait, so the limit is raised well above the default of
    // 3000 to let the time-out come first.
    Call(true, 100000);
    EXPECT_EQ(outcome.code, 502);
    EXPECT_EQ(outcome.message, "Connection Error");
    EXPECT_GT(world().time().frameCount, framesBefore + 1);
    backend.Faults().Clear();

    client->Init();  // token cleared until the new reply
    // Must follow Init without a frame in between: the new login's reply would bring a token, and
    // the call would no longer be refused.
    Call(true);
    EXPECT_EQ(outcome.code, 403);
    EXPECT_EQ(outcome.message, "Varkel is not Init");
}

TEST_F(SdkStatusTest, AnUndecodableSuccessGivesNoRecordAndAThrowingCallbackGives500) {
    backend.Faults().SetUndecodableBody(true);
    engine::Log::Capture capture;
    // The outer optional shows that the callback ran, the inner one that it was given no record.
    // An unreadable body in a successful reply therefore goes to the success callback, and callers
    // have to check for an empty value.
    std::optional<std::optional<ErrorMessage>> decoded;
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/properties", "GET");
    client->StartRoutine(client->SendRequest<ErrorMessage>(
        request, [&](std::optional<ErrorMessage> r) { decoded = r; }, [&](std::int64_t, const std::string&) { FAIL(); },
        true));
    ASSERT_TRUE(PumpUntil([&] { return decoded.has_value(); }));
    EXPECT_FALSE(decoded->has_value());
    EXPECT_TRUE(capture.Contains("Failed to VarkelSerializer Deserialize "));
    backend.Faults().Clear();

    std::optional<std::int64_t> code;
    std::string message;
    // The routine catches what the success callback throws and passes the exception's text to the
    // error callback with code 500, so one request can reach both callbacks.
    client->StartRoutine(client->SendRequest<std::string>(
        request, [](std::optional<std::string>) { throw std::runtime_error("caller broke"); },
        [&](std::int64_t c, const std::string& m) {
            code = c;
            message = m;
        },
        true));
    ASSERT_TRUE(PumpUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 500);
    EXPECT_EQ(message, "caller broke");
}

TEST_F(SdkStatusTest, TheRequestLogMasksSecrets) {
    client->SetLogRuntime(true);
    engine::Log::Capture capture;
    // Puts secrets in two places, the query and the JSON body, as each has to be masked in the
    // log.
    RequestInfo request(DomainHelper::domainVarkel + "/api/user/properties?token=abc123&key=k9", "POST");
    request.SetBodyRaw(R"({"giftcode":"FREE-GOLD","name":"x"})");
    // Only the log matters here, so success and failure both end the wait.
    bool done = false;
    client->StartRoutine(client->SendRequest<std::string>(
        request, [&](std::optional<std::string>) { done = true; }, [&](std::int64_t, const std::string&) { done = true; },
        true));
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    // Without this check the loop below would also pass if nothing had been logged.
    ASSERT_TRUE(capture.Contains("send"));
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.text.find("abc123"), std::string::npos);
        EXPECT_EQ(line.text.find("k9"), std::string::npos);
        EXPECT_EQ(line.text.find("FREE-GOLD"), std::string::npos);
        // Relies on the client being logged in, because a search for an empty token would match
        // any line.
        EXPECT_EQ(line.text.find(client->GetAccessToken()), std::string::npos);
    }
}

}  // namespace
}  // namespace jambry::sdktest
