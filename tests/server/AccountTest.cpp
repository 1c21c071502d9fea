// The back end's accounts and cloud-save record store over real HTTP on loopback: guest and social
// sign-in give a stable uid and a session, a user reads and writes only its own record, records and
// accounts survive a restart, and bad input is refused.
#include "engine/Crypto.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "server/AccountService.h"
#include "server/Backend.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <future>

namespace jambry::backend {
namespace {

using namespace std::chrono_literals;

constexpr const char* kJson = "application/json";
// Long enough to be accepted, where a five-letter key is refused with 400. Tests add a suffix to
// it to get further accounts.
constexpr const char* kGuestKey = "0123456789abcdef0123456789abcdef-guest";

// The data folder belongs to the fixture and not to the server, so Stop followed by Start within a
// test is a restart over the same files.
class AccountTest : public ::testing::Test {
protected:
    AccountTest() { engine::Log::SetConsole(false); }
    ~AccountTest() override { Stop(); }

    // Also used for the restart. A failed ASSERT leaves only this helper, so client_ stays empty
    // and the test itself is not stopped.
    void Start() {
        BackendOptions options;
        options.dataDir = data_.path();
        // Short enough for the expiry check, which moves the clock 61 seconds on.
        options.accountTokenLifetime = 60s;
        backend_ = std::make_unique<Backend>(options);
        // Set before the server starts, so that even the first request is timed by now_. Sessions
        // then expire only when a test moves it.
        backend_->SetClock([this] { return now_; });
        // Port 0 lets the system choose a free one, so test runs side by side do not collide. The
        // client is given the port that came back.
        auto port = backend_->Start(0);
        ASSERT_TRUE(port);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", *port);
        client_->set_read_timeout(5, 0);
    }
    // May be called again, by a test and then by the destructor: after the first call both
    // pointers are empty and nothing is left to do.
    void Stop() {
        client_.reset();
        if (backend_) backend_->Stop();
        backend_.reset();
    }

    struct Session {
        std::string uid, token;
    };
    // No answer, a status other than 200, a body that is not JSON and a missing uid or token all
    // give an empty result, so a test can check a sign-in with one ASSERT.
    static std::optional<Session> SessionOf(const httplib::Result& res) {
        if (!res || res->status != 200) return std::nullopt;
        auto j = engine::JsonParse(res->body);
        if (!j || !j->contains("uid") || !j->contains("token")) return std::nullopt;
        return Session{(*j)["uid"].get<std::string>(), (*j)["token"].get<std::string>()};
    }
    std::optional<Session> Guest(const std::string& key = kGuestKey) {
        return SessionOf(client_->Post("/api/account/guest", engine::JsonDump({{"key", key}}), kJson));
    }
    // Two requests: the password buys an id token, and the id token buys the session. An empty
    // result does not tell which of them was refused, so the tests that care about the status make
    // the requests themselves.
    std::optional<Session> Social(const std::string& account, const std::string& password) {
        auto a = client_->Post("/api/account/social/authorize",
                               engine::JsonDump({{"account", account}, {"password", password}}), kJson);
        if (!a || a->status != 200) return std::nullopt;
        auto token = (*engine::JsonParse(a->body))["idToken"].get<std::string>();
        return SessionOf(client_->Post("/api/account/social", engine::JsonDump({{"idToken", token}}), kJson));
    }
    static httplib::Headers Auth(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
    // The uid goes into the body as ClientID and must equal the one in the path, or the write is
    // refused with 400. Passing different ids to Record and Write produces that case.
    static std::string Record(const std::string& uid, int gold) {
        return engine::JsonDump({{"ClientID", uid}, {"DateTime", 5}, {"GameData", {{"gold", gold}}}});
    }
    int Write(const Session& s, const std::string& uid, const std::string& body) {
        auto r = client_->Post("/api/records/" + uid, Auth(s.token), body, kJson);
        // -1 stands for no answer at all. It is no HTTP status, so a lost connection cannot match
        // an expected refusal.
        return r ? r->status : -1;
    }
    httplib::Result Read(const Session& s, const std::string& uid) {
        return client_->Get("/api/records/" + uid, Auth(s.token));
    }

    testsupport::TempDir data_;
    // Time in ticks of 100 nanoseconds, so one second is 10,000,000.
    std::int64_t now_ = 638400000000000000LL;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(AccountTest, GuestAndSocialSignInGiveAStableUidAndAFreshSession) {
    Start();
    auto a = Guest();
    auto b = Guest();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(AccountService::IsUid(a->uid));
    EXPECT_EQ(a->uid, b->uid) << "the same key is the same account";
    // Signing in again opens another session for the same account: the uid stays and the token
    // changes.
    EXPECT_NE(a->token, b->token);
    auto other = Guest(std::string(kGuestKey) + "-2");
    ASSERT_TRUE(other);
    EXPECT_NE(other->uid, a->uid);

    auto s1 = Social("alice", "correct horse battery");
    auto s2 = Social("alice", "correct horse battery");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->uid, s2->uid);
    EXPECT_NE(s1->uid, a->uid);
    // The account exists by now, so this shows that a known name with another password neither
    // signs in nor makes a new account.
    EXPECT_FALSE(Social("alice", "wrong horse battery")) << "a wrong password is refused";

    // The provider's id token serves once.
    auto auth = client_->Post("/api/account/social/authorize",
                              engine::JsonDump({{"account", "bob"}, {"password", "bob's long password"}}), kJson);
    // Done by hand and not through Social, because the id token itself is needed here to present
    // it a second time.
    ASSERT_TRUE(auth && auth->status == 200);
    const std::string idToken = (*engine::JsonParse(auth->body))["idToken"];
    EXPECT_TRUE(SessionOf(client_->Post("/api/account/social", engine::JsonDump({{"idToken", idToken}}), kJson)));
    auto again = client_->Post("/api/account/social", engine::JsonDump({{"idToken", idToken}}), kJson);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 401);

    // Accounts outlive the server.
    Stop();
    Start();
    auto back = Guest();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->uid, a->uid);
    auto s3 = Social("alice", "correct horse battery");
    ASSERT_TRUE(s3);
    EXPECT_EQ(s3->uid, s1->uid);
}

TEST_F(AccountTest, BadSignInRequestsAreRefused) {
    Start();
    // In turn: no key, no JSON, a key that is too short and a key of the wrong type. Each is
    // answered with 400, so a parse or type error must not end the request without a reply.
    for (const std::string& body : {std::string("{}"), std::string("not json"), engine::JsonDump({{"key", "short"}}),
                                    engine::JsonDump({{"key", 42}})}) {
        auto r = client_->Post("/api/account/guest", body, kJson);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
    }
    auto r = client_->Post("/api/account/social/authorize", engine::JsonDump({{"account", "x"}, {"password", "short"}}), kJson);
    ASSERT_TRUE(r);
    // 400 says that the request itself is not acceptable. A spent id token is well formed and gets
    // 401.
    EXPECT_EQ(r->status, 400);
}

TEST_F(AccountTest, AUserReadsAndWritesOnlyItsOwnRecord) {
    Start();
    auto me = Guest();
    auto you = Guest(std::string(kGuestKey) + "-you");
    ASSERT_TRUE(me && you);
    auto none = Read(*me, me->uid);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404) << "no record yet";
    EXPECT_EQ(Write(*me, me->uid, Record(me->uid, 10)), 200);
    auto mine = Read(*me, me->uid);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->status, 200);
    EXPECT_EQ((*engine::JsonParse(mine->body))["GameData"]["gold"], 10);
    const auto file = backend_->Accounts().RecordFile(me->uid);
    ASSERT_TRUE(file && std::filesystem::exists(*file)) << "kept as a file under the data folder";

    // The path id and the body vary separately, since each has its own check: someone else's id in
    // the path gives 403, while one's own path with someone else's id in the body gives 400.
    struct Case { const char* what; std::string uid; std::string body; int status; };
    const Case cases[] = {
        {"another user's record", you->uid, Record(you->uid, 99), 403},
        {"a record naming another user", me->uid, Record(you->uid, 99), 400},
        {"an empty id", "", Record("", 99), 400},
        {"a path instead of an id", "..%2F..%2Fetc", Record(me->uid, 99), 404},
        {"not a record", me->uid, "[1,2,3]", 400},
        {"no game data", me->uid, engine::JsonDump({{"ClientID", me->uid}}), 400},
    };
    // All refused writes use the same valid session, so the status comes from the id or the body
    // and not from the sign-in. The records among them carry 99 gold where the stored one has 10,
    // so a write that slipped through to this user's record would show in the later read.
    for (const Case& c : cases) EXPECT_EQ(Write(*me, c.uid, c.body), c.status) << c.what;
    auto theirs = Read(*me, you->uid);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->status, 403);
    auto anonymous = client_->Get("/api/records/" + me->uid);
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    EXPECT_EQ((*engine::JsonParse(Read(*me, me->uid)->body))["GameData"]["gold"], 10) << "nothing was overwritten";

    // An expired session reads nothing; deleting takes the record away, and only one's own.
    auto del = client_->Post("/api/records/" + you->uid + "/delete", Auth(me->token), "", kJson);
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 403);
    del = client_->Post("/api/records/" + me->uid + "/delete", Auth(me->token), "", kJson);
    ASSERT_TRUE(del);
    EXPECT_EQ(del->status, 200);
    EXPECT_EQ(Read(*me, me->uid)->status, 404);
    // 61 seconds, one more than the session lifetime. The record is already deleted, so a live
    // session gets 404 and the expired one 401, which shows that the session is judged before the
    // record is looked up.
    now_ += 61LL * 10'000'000;
    EXPECT_EQ(Read(*me, me->uid)->status, 401);
}

TEST_F(AccountTest, RecordsOutliveTheServer) {
    Start();
    auto me = Guest();
    ASSERT_TRUE(me);
    ASSERT_EQ(Write(*me, me->uid, Record(me->uid, 321)), 200);
    Stop();
    Start();
    // Signs in with the same key after the restart, so the read below depends on the account
    // keeping its uid as well as on the record file.
    auto again = Guest();
    ASSERT_TRUE(again);
    auto r = Read(*again, again->uid);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    EXPECT_EQ((*engine::JsonParse(r->body))["GameData"]["gold"], 321);
    // No temporary file is left beside the record.
    for (const auto& e : std::filesystem::directory_iterator(backend_->Accounts().RecordFile(me->uid)->parent_path()))
        EXPECT_EQ(e.path().extension(), ".json") << e.path();
}

// Holds one password hash open and shows that other requests are answered meanwhile. A lock kept
// during the hash would make the second sign-in wait, and the test would fail.
TEST_F(AccountTest, ThePasswordHashHoldsNoOtherSignInOrRecordRead) {
    Start();
    auto guest = Guest();
    ASSERT_TRUE(guest);
    ASSERT_EQ(Write(*guest, guest->uid, Record(guest->uid, 3)), 200);
    // Carol must be registered before the hash is replaced, so that her later sign-in has a stored
    // hash to be compared with.
    ASSERT_TRUE(Social("carol", "carol's long password"));

    // A hash that waits until the test lets it finish.
    std::promise<void> entered, release;
    auto released = release.get_future().share();
    std::atomic<bool> first{true};
    backend_->Accounts().SetPasswordHash([&](const std::string& password, const std::string& salt) {
        // Only the first hash waits. The exchange is atomic because the hash is called from the
        // server's threads, and a later call goes straight through.
        if (first.exchange(false)) {
            entered.set_value();
            released.wait();
        }
        return engine::Crypto::Sha256Hex(salt + password);
    });
    // carol's stored hash is a PBKDF2 one: the stand-in hash refuses her, which is all this waits for.
    auto slow = std::async(std::launch::async, [this] {
        // A client of its own, because client_ is used by the other thread at the same time. The
        // 10 second time-out outlasts the time for which the hash is held.
        httplib::Client c("127.0.0.1", backend_->Port());
        c.set_read_timeout(10, 0);
        auto r = c.Post("/api/account/social/authorize",
                        engine::JsonDump({{"account", "carol"}, {"password", "carol's long password"}}), kJson);
        return r ? r->status : -1;
    });
    ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
    // While that hash runs, another user signs in and reads its record.
    auto others = std::async(std::launch::async, [&] {
        auto again = Guest();
        if (!again) return -1;
        auto read = Read(*again, again->uid);
        return read ? read->status : -1;
    });
    // The result is stored before the release and judged after it. Once released, both requests
    // can finish even if the others had been blocked, so the test fails with a message and does
    // not hang. The 3 seconds are below client_'s 5 second read time-out.
    const bool answered = others.wait_for(3s) == std::future_status::ready;
    release.set_value();
    EXPECT_TRUE(answered) << "a sign-in and a record read waited for another account's password hash";
    EXPECT_EQ(others.get(), 200);
    EXPECT_EQ(slow.get(), 401);
}

}  // namespace
}  // namespace jambry::backend
