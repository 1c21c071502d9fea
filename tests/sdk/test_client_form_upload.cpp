// The form-upload road: the encoded form, its headers, and how its replies are handled.
#include "tests/sdk/SdkClientFixture.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <mutex>

namespace jambry::sdktest {
namespace {

// A loopback upload endpoint that keeps what arrived and answers with the status it is told.
class UploadServer {
public:
    // Copied out of the request because that lives only as long as the handler. authorization is
    // optional so that a missing header differs from an empty one.
    struct Received {
        std::optional<std::string> authorization;
        std::string contentType;
        std::vector<std::string> headerNames;
        std::vector<httplib::MultipartFormData> files;  // in arrival order of names
    };
    UploadServer() {
        server_.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            Received r;
            if (req.has_header("Authorization")) r.authorization = req.get_header_value("Authorization");
            r.contentType = req.get_header_value("Content-Type");
            for (const auto& h : req.headers) r.headerNames.push_back(h.first);
            for (const auto& f : req.files) r.files.push_back(f.second);
            // Handlers run on the server's own threads, so the lock covers what the test thread
            // reads and sets. The request is stored before the reply goes out, so a test that has
            // its reply also finds the request in Requests().
            std::lock_guard lock(mutex_);
            received_.push_back(std::move(r));
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Binding before the thread starts fixes the port, so Url() is valid once the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~UploadServer() {
        // stop() makes the listening call return; joining first would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "stored";
    std::vector<Received> received_;
};

MultipartForm SampleForm() {
    MultipartForm form;
    form.AddField("note", "hello there");
    // Bytes that look like a boundary line and carry a NUL must arrive untouched.
    form.AddFile("photo", "kitchen shot.png", std::string("\x89PNG\r\n--\0tail", 14), "image/png");
    return form;
}

class FormUploadTest : public SdkClientTest {
protected:
    // reply is set by the success callback, code by the error callback; both empty means that
    // neither has run.
    struct Outcome {
        std::optional<std::string> reply;
        std::optional<std::int64_t> code;
        std::string message;
    };
    // Clears the last outcome and starts the routine, which needs frames to be pumped before it
    // can finish. Callers wait for Finished() before the next Send, as a late callback would write
    // into the new outcome. A reply of none is stored as empty text, so Finished() still sees it.
    void Send(MultipartForm form, bool forceAuthen, std::string url = {}) {
        outcome = {};
        RequestInfo request(url.empty() ? upload.Url() : url, "POST");
        client->StartRoutine(client->SendMultiPartFormData<std::string>(
            std::move(form), request, forceAuthen, [this](std::optional<std::string> r) { outcome.reply = r.value_or(""); },
            [this](std::int64_t c, const std::string& m) {
                outcome.code = c;
                outcome.message = m;
            }));
    }
    bool Finished() const { return outcome.reply.has_value() || outcome.code.has_value(); }
    void LogIn() {
        MakeClient();
        ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    }
    UploadServer upload;
    Outcome outcome;
};

TEST_F(FormUploadTest, TheFormArrivesAsItsPartsWithTheBearerToken) {
    LogIn();
    Send(SampleForm(), true);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(outcome.reply, "stored");
    const auto got = upload.Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].authorization, "Bearer " + client->GetAccessToken());
    EXPECT_EQ(got[0].contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    for (const auto& name : got[0].headerNames) EXPECT_NE(name, "PackageName");
    ASSERT_EQ(got[0].files.size(), 2u);
    // Looked up by name, because the order of the received parts need not be that of the form.
    std::map<std::string, httplib::MultipartFormData> byName;
    for (const auto& f : got[0].files) byName[f.name] = f;
    EXPECT_EQ(byName["note"].content, "hello there");
    EXPECT_EQ(byName["note"].filename, "");
    EXPECT_EQ(byName["photo"].filename, "kitchen shot.png");
    EXPECT_EQ(byName["photo"].content_type, "image/png");
    // The 14 must match SampleForm: it counts the NUL inside the text and the one that closes the
    // literal.
    EXPECT_EQ(byName["photo"].content, std::string("\x89PNG\r\n--\0tail", 14));
}

TEST_F(FormUploadTest, WithoutATokenNoAuthorizationIsSentAndALoginRequirementRefuses) {
    // Init is left out, so there is no token. The form may go without one unless a login is
    // required; then it is refused with 403 before anything is sent, which the unchanged count of
    // 1 shows.
    MakeClient(false);
    Send(SampleForm(), false);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(outcome.reply, "stored");
    ASSERT_EQ(upload.Requests().size(), 1u);
    EXPECT_FALSE(upload.Requests()[0].authorization);

    Send(SampleForm(), true);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(outcome.code, 403);
    EXPECT_EQ(outcome.message, "Not Logged");
    EXPECT_EQ(upload.Requests().size(), 1u);
}

TEST_F(FormUploadTest, ABrokenPartHeaderIsRefusedWithoutSending) {
    LogIn();
    // A line break in a name would end the part's header line early and let the rest count as a
    // header of its own. CR LF, a lone LF and a lone CR are each tried, as file name and as field
    // name.
    for (const char* bad : {"a\r\nX-Injected: 1", "line\nbreak", "cr\r"}) {
        MultipartForm form;
        form.AddField("fine", "value");
        form.AddFile("photo", bad, "bytes");
        Send(form, true);
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
        EXPECT_EQ(outcome.code, 500) << bad;
        EXPECT_FALSE(outcome.message.empty());

        MultipartForm byName;
        byName.AddField(bad, "value");
        Send(byName, true);
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
        EXPECT_EQ(outcome.code, 500) << bad;
    }
    EXPECT_TRUE(upload.Requests().empty());
}

TEST_F(FormUploadTest, UnauthorizedClearsTheTokenAndLogsInAgainWithoutAnErrorCallback) {
    LogIn();
    std::vector<std::int64_t> broadcast;
    VarkelClientCore::OnApiError.Add([&](const std::string&, std::int64_t c, const std::string&) { broadcast.push_back(c); });
    // The client has already logged in once, so only a count above this one proves a second login.
    const auto loginsBefore = RequestsTo("/api/auth/sdk/login");
    upload.Answer(401, "");
    Send(SampleForm(), true);
    // Waited for first, so that the next line sees a new login and not the old token still in
    // place.
    ASSERT_TRUE(PumpUntil([&] { return !upload.Requests().empty() && !client->IsLoggedIn(); }));
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/auth/sdk/login") > loginsBefore && client->IsLoggedIn(); }));
    // 0.2 * 60 gives 12 more frames, in which a late callback could show up before the checks that
    // none came.
    PumpSeconds(0.2);
    EXPECT_FALSE(Finished());
    EXPECT_TRUE(broadcast.empty());
}

TEST_F(FormUploadTest, OtherFailuresReachTheErrorCallbackWithTheirCode) {
    LogIn();
    std::vector<std::int64_t> broadcast;
    std::vector<std::string> maintain;
    VarkelClientCore::OnApiError.Add([&](const std::string&, std::int64_t c, const std::string&) { broadcast.push_back(c); });
    VarkelClientCore::OnMaintain.Add([&](const std::string& m) { maintain.push_back(m); });
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    // The message comes from the Message member of the body; with an empty body it is built from
    // the status, as in "HTTP 503".
    const std::vector<Case> cases = {
        {600, R"({"Message":"back at noon"})", "back at noon"},  // no maintenance handling here
        {418, R"({"Message":"short and stout"})", "short and stout"},
        {503, "", "HTTP 503"},
    };
    for (const auto& c : cases) {
        upload.Answer(c.status, c.body);
        Send(SampleForm(), true);
        ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
        EXPECT_EQ(outcome.code, c.status);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(client->IsLoggedIn()) << c.status;
    }
    EXPECT_TRUE(maintain.empty());
    EXPECT_EQ(broadcast, (std::vector<std::int64_t>{600, 418, 503}));

    // Nobody listening: no separate connection branch, the code is 0 with the transfer's text.
    std::string closedUrl;
    {
        // Its destructor closes the port at the end of the block, while the copied URL lives on.
        UploadServer gone;
        closedUrl = gone.Url();
    }
    Send(SampleForm(), true, closedUrl);
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.message.empty());
}

TEST(MultipartFormTest, RequestCarriesOnlyTheFormHeadersAndTheGivenTimeOut) {
    // GET is given, yet the built request is a POST: the form decides the method.
    RequestInfo info("http://127.0.0.1:1/upload", "GET");
    info.SetTimeout(2);
    MultipartForm form = SampleForm();
    for (const std::string token : {"", "tok"}) {
        auto d = info.ToMultiPartRequest(form, token);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->method, platform::HttpMethod::Post);
        EXPECT_EQ(d->url, "http://127.0.0.1:1/upload");
        EXPECT_EQ(d->timeoutSeconds, 2);
        platform::HttpHeaders expected;
        if (!token.empty()) expected.emplace_back("Authorization", "Bearer tok");
        // The boundary changes with each encoding, so the value is taken from the request itself;
        // comparing whole lists then rules out further headers and fixes their order.
        expected.emplace_back("Content-Type", *platform::FindHeader(d->headers, "Content-Type"));
        EXPECT_EQ(d->headers, expected);
    }
    std::string error;
    MultipartForm bad;
    bad.AddField("x\ny", "v");
    EXPECT_FALSE(info.ToMultiPartRequest(bad, "tok", &error));
    EXPECT_FALSE(error.empty());
}

TEST(MultipartFormTest, BoundaryIsFreshAndAbsentFromThePartsAndQuotesAreEscaped) {
    MultipartForm form = SampleForm();
    form.AddFile("say \"cheese\"", "a\"b.txt", "x", "text/plain");
    const auto a = form.Encode();
    const auto b = form.Encode();
    ASSERT_TRUE(a && b);
    const std::string prefix = "multipart/form-data; boundary=";
    ASSERT_EQ(a->contentType.rfind(prefix, 0), 0u);
    const std::string boundary = a->contentType.substr(prefix.size());
    EXPECT_GE(boundary.size(), 16u);
    EXPECT_NE(a->contentType, b->contentType);
    // A boundary found inside a part would make the receiver cut that part short.
    for (const auto& p : form.Parts()) EXPECT_EQ(p.bytes.find(boundary), std::string::npos);
    // A bare quote would end the quoted name, so it is written as %22.
    EXPECT_NE(a->body.find("name=\"say %22cheese%22\"; filename=\"a%22b.txt\"\r\n"), std::string::npos);
    // The last line is the boundary with two dashes on both sides and CR LF: 2 + 2 + 2 = 6
    // characters more than the boundary.
    EXPECT_EQ(a->body.substr(a->body.size() - boundary.size() - 6), "--" + boundary + "--\r\n");
}

}  // namespace
}  // namespace jambry::sdktest
