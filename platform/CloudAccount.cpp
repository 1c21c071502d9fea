/*
 * Signs a player in over HTTP and reads, writes and deletes records by uid, turning each reply
 * into one CloudResult. The device's credentials are loaded or made on first use, and a sign-in
 * posts them to get a session, whose token then goes with each record request as a bearer header.
 * A guest signs in with one request; the social provider takes two, the second spending the id
 * token that the first returned. Callbacks capture what they need by value, so a request in flight
 * does not depend on the account object.
 */
#include "platform/CloudAccount.h"

#include "engine/Crypto.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/Http.h"
#include "platform/UriEscape.h"

#include <filesystem>

namespace platform {

namespace {

// In seconds and per request, so a social sign-in, being two requests in a row, may take about 30.
constexpr double kTimeout = 15.0;
constexpr std::size_t kMaxRecordBytes = std::size_t{16} << 20;

// Writes two lower-case digits per byte, high half first: 0x3F gives "3f", and 32 bytes give 64
// characters. The bytes are read as unsigned because a negative char would index outside the
// table.
std::string HexOf(std::string_view bytes) {
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// The transport error is judged before the status, since a request that got no reply has no status
// to go by. Statuses without a case of their own end as Failed, for example 500, or a 302
// answering a POST, which is not followed.
CloudResult ResultOf(const HttpResponse& r) {
    if (r.error == HttpError::NoNetwork || r.error == HttpError::Connect || r.error == HttpError::Timeout)
        return CloudResult::Unreachable;
    if (r.error != HttpError::None) return CloudResult::Failed;
    if (r.status >= 200 && r.status < 300) return CloudResult::Ok;
    if (r.status == 404) return CloudResult::Absent;
    if (r.status == 401 || r.status == 403) return CloudResult::Refused;
    return CloudResult::Failed;
}

HttpHeaders JsonHeaders(const std::string& token = {}) {
    HttpHeaders h{{"Content-Type", "application/json"}};
    if (!token.empty()) h.emplace_back("Authorization", "Bearer " + token);
    return h;
}

// The session of a sign-in answer.
void FinishSignIn(const HttpResponse& r, CloudProvider provider, const std::function<void(CloudResult, CloudSession)>& done) {
    CloudResult result = ResultOf(r);
    CloudSession s;
    s.provider = provider;
    if (result == CloudResult::Ok) {
        auto j = engine::JsonParse(r.body);
        if (j && j->is_object() && j->contains("uid") && (*j)["uid"].is_string() && j->contains("token") &&
            (*j)["token"].is_string()) {
            s.uid = (*j)["uid"].get<std::string>();
            s.token = (*j)["token"].get<std::string>();
        }
        // A 2xx reply counts as a sign-in only with a non-empty uid and token; a body that is not
        // JSON, or has either one missing, empty or not a string, leaves the session invalid and
        // becomes Failed.
        if (!s.valid()) {
            engine::Log::Warning("Cloud sign-in: the answer has no account");
            result = CloudResult::Failed;
        }
    }
    // On failure the caller gets a default session, whose provider reads Guest even after a social
    // attempt, so the result must be looked at first.
    done(result, result == CloudResult::Ok ? s : CloudSession{});
}

}  // namespace

const char* CloudResultName(CloudResult r) {
    switch (r) {
        case CloudResult::Ok: return "ok";
        case CloudResult::Absent: return "absent";
        case CloudResult::Refused: return "refused";
        case CloudResult::Unreachable: return "unreachable";
        case CloudResult::Failed: return "failed";
    }
    return "?";
}

// ---- credentials

CloudCredentials::CloudCredentials(std::string folder) : folder_(std::move(folder)) {}

// Fills the three credentials together, from the file or else from fresh random bytes. A non-empty
// guestKey_ marks them as ready, so the file is read once per object and later calls return at
// once.
void CloudCredentials::Ensure() {
    if (!guestKey_.empty()) return;
    const auto path = std::filesystem::path(folder_) / "account_credentials.json";
    const bool present = engine::Files::Exists(path);
    if (auto text = present ? engine::Files::ReadAll(path, 64 << 10) : std::nullopt)
        if (auto j = engine::JsonParse(*text); j && j->is_object()) {
            // A missing key or a value that is not a string reads as empty, which then fails the
            // check below.
            auto text_of = [&](const char* key) {
                auto it = j->find(key);
                return it != j->end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            guestKey_ = text_of("guestKey");
            socialAccount_ = text_of("socialAccount");
            socialPassword_ = text_of("socialPassword");
        }
    // All three must pass or all three are replaced; a good guest key is not kept beside a short
    // password. Generated values pass easily: 64 characters for the key and 48 for the password.
    if (guestKey_.size() >= 32 && !socialAccount_.empty() && socialPassword_.size() >= 12) return;
    guestKey_.clear();
    socialAccount_.clear();
    socialPassword_.clear();
    bool keepNew = true;
    if (present) {
        // The only key to the device's cloud accounts: kept for recovery before new ones replace it.
        if (engine::Files::MoveAside(path, ".bad")) {
            engine::Log::Error("Cloud: the device's credentials were unreadable and were kept as \"{}.bad\"; this device "
                               "signs in as a new player (put that file back to reach the former accounts)",
                               path.string());
        } else {
            engine::Log::Error("Cloud: the device's credentials \"{}\" are unreadable and could not be kept aside; "
                               "this run signs in as a new player and the file is left as it is", path.string());
            keepNew = false;
        }
    }
    auto key = engine::Crypto::RandomBytes(32);
    auto account = engine::Crypto::RandomBytes(6);
    auto password = engine::Crypto::RandomBytes(24);
    // With guestKey_ left empty, the getters return empty strings, SignIn answers Failed, and the
    // next call tries again.
    if (!key || !account || !password) {
        engine::Log::Error("Cloud: no secure random source for the device's credentials");
        guestKey_.clear();
        return;
    }
    guestKey_ = HexOf(*key);
    socialAccount_ = "player-" + HexOf(*account);
    socialPassword_ = HexOf(*password);
    // The old file could not be moved aside, so writing here would destroy it; the new credentials
    // live in memory for this run.
    if (!keepNew) return;
    engine::Json j = {{"guestKey", guestKey_}, {"socialAccount", socialAccount_}, {"socialPassword", socialPassword_}};
    if (!engine::Files::WriteAtomic(path, engine::JsonDump(j))) {
        engine::Log::Error("Cloud: the device's credentials could not be kept; signing in makes a new account next run");
        return;
    }
    // The error_code overload does not throw, so a file system that cannot set permissions does
    // not interrupt the sign-in.
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

// Empty when no secure random bytes could be had; callers must check before sending it.
std::string CloudCredentials::GuestKey() {
    Ensure();
    return guestKey_;
}

std::string CloudCredentials::SocialAccount() {
    Ensure();
    return socialAccount_;
}

std::string CloudCredentials::SocialPassword() {
    Ensure();
    return socialPassword_;
}

// ---- HTTP client

HttpCloudAccount::HttpCloudAccount(std::string baseUrl, std::string folder)
    : base_(std::move(baseUrl)), credentials_(std::make_shared<CloudCredentials>(std::move(folder))) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

// Asking for the social name may itself create and store the credentials, if nothing has needed
// them yet.
std::string HttpCloudAccount::AccountName(CloudProvider provider) {
    return provider == CloudProvider::Social ? credentials_->SocialAccount() : std::string();
}

void HttpCloudAccount::SignIn(CloudProvider provider, std::function<void(CloudResult, CloudSession)> done) {
    if (provider == CloudProvider::Guest) {
        const std::string key = credentials_->GuestKey();
        // Here done runs inside SignIn itself, before it returns; the same holds for the social
        // check further down.
        if (key.empty()) return done(CloudResult::Failed, {});
        Http::Send(HttpRequestData::Post(base_ + "/api/account/guest", engine::JsonDump({{"key", key}}), JsonHeaders(),
                                         kTimeout),
                   [done](HttpResponse r) { FinishSignIn(r, CloudProvider::Guest, done); });
        return;
    }
    // The stand-in provider's own sign-in gives a one-time id token, which the account service
    // exchanges for the account's session.
    const std::string account = credentials_->SocialAccount(), password = credentials_->SocialPassword();
    if (account.empty()) return done(CloudResult::Failed, {});
    // Copied so that the second request can be built even if this object is gone when the first
    // answer comes.
    const std::string base = base_;
    Http::Send(HttpRequestData::Post(base + "/api/account/social/authorize",
                                     engine::JsonDump({{"account", account}, {"password", password}}), JsonHeaders(), kTimeout),
               [base, done](HttpResponse r) {
                   CloudResult result = ResultOf(r);
                   std::string idToken;
                   if (result == CloudResult::Ok) {
                       auto j = engine::JsonParse(r.body);
                       if (j && j->is_object() && j->contains("idToken") && (*j)["idToken"].is_string())
                           idToken = (*j)["idToken"].get<std::string>();
                       // A 2xx reply without a usable id token stops here, so the exchange is not
                       // tried with an empty one.
                       if (idToken.empty()) result = CloudResult::Failed;
                   }
                   if (result != CloudResult::Ok) return done(result, {});
                   Http::Send(HttpRequestData::Post(base + "/api/account/social",
                                                    engine::JsonDump({{"idToken", idToken}}), JsonHeaders(), kTimeout),
                              [done](HttpResponse r2) { FinishSignIn(r2, CloudProvider::Social, done); });
               });
}

void HttpCloudAccount::Read(const CloudSession& session, const std::string& uid,
                            std::function<void(CloudResult, std::string)> done) {
    // The uid is escaped so that a character such as '/' stays inside one path segment.
    auto req = HttpRequestData::Get(base_ + "/api/records/" + UriEscape::Escape(uid), JsonHeaders(session.token), kTimeout);
    // Records may reach 16 MiB (16777216 bytes); a longer one ends the transfer with an error and
    // is reported as Failed, not cut short.
    req.maxBodyBytes = kMaxRecordBytes;
    Http::Send(std::move(req), [done](HttpResponse r) {
        const CloudResult result = ResultOf(r);
        // The body of an error reply is dropped, so the caller cannot mistake it for a record.
        done(result, result == CloudResult::Ok ? std::move(r.body) : std::string());
    });
}

void HttpCloudAccount::Write(const CloudSession& session, const std::string& uid, std::string json,
                             std::function<void(CloudResult)> done) {
    Http::Send(HttpRequestData::Post(base_ + "/api/records/" + UriEscape::Escape(uid), std::move(json),
                                     JsonHeaders(session.token), kTimeout),
               [done](HttpResponse r) { done(ResultOf(r)); });
}

// Deletion is a POST with an empty body to the record's address plus "/delete"; a 404 reaches the
// caller as Absent, not Ok.
void HttpCloudAccount::Delete(const CloudSession& session, const std::string& uid, std::function<void(CloudResult)> done) {
    Http::Send(HttpRequestData::Post(base_ + "/api/records/" + UriEscape::Escape(uid) + "/delete", "",
                                     JsonHeaders(session.token), kTimeout),
               [done](HttpResponse r) { done(ResultOf(r)); });
}

}  // namespace platform
