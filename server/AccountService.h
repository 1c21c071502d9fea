#pragma once
// The account and cloud-save services of the back-end stand-in: sign-in as a guest (a key the
// device keeps) or through a stand-in social provider (an account name and password, exchanged for
// a one-time id token), each giving the account's uid and a session token; and a record store in
// which a signed-in user reads, writes and deletes only the record at its own uid.
//
// Kept under DATA/accounts/: "accounts.json" (the uids of the guest keys and social accounts, by
// their SHA-256; social passwords as salted PBKDF2 hashes) and "records/<uid>.json", each written
// atomically. Without a data folder everything stays in memory. Session tokens live in memory only.
// Thread-safe.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace jambry::backend {

class AccountService {
public:
    struct Reply {
        int status = 200;
        std::string body;  // JSON
    };

    AccountService(std::optional<std::filesystem::path> dataDir, std::chrono::seconds tokenLifetime,
                   std::function<std::int64_t()> utcTicks);

    // The password hash of a social account (password, salt -> hash): salted PBKDF2 unless a test
    // sets its own.
    using PasswordHash = std::function<std::string(const std::string& password, const std::string& salt)>;
    void SetPasswordHash(PasswordHash hash);

    // Reads the accounts file; false (logged) when it exists but cannot be read.
    bool Load();

    // POST /api/account/guest {"key": "..."}: the key's account (made on its first use).
    Reply SignInGuest(const std::string& body);
    // POST /api/account/social/authorize {"account": "...", "password": "..."}: the stand-in
    // provider's own sign-in (an account is made on its first use): a one-time id token, valid 5 min.
    Reply AuthorizeSocial(const std::string& body);
    // POST /api/account/social {"idToken": "..."}: the provider account's uid and a session.
    Reply SignInSocial(const std::string& body);

    // The uid of a live session token; nullopt for an unknown or expired one.
    std::optional<std::string> UidOf(const std::string& token);

    // The record store, for the session's uid: GET, POST (the record as the body, its "ClientID"
    // must be the uid) and delete. 403 for another uid, 400 for a malformed one or a bad record.
    Reply ReadRecord(const std::string& sessionUid, const std::string& uid);
    Reply WriteRecord(const std::string& sessionUid, const std::string& uid, const std::string& body);
    Reply DeleteRecord(const std::string& sessionUid, const std::string& uid);

    // A uid as the service makes them: 32 lower-case hex digits.
    static bool IsUid(const std::string& uid);
    // Tests: the record file of a uid (none without a data folder).
    std::optional<std::filesystem::path> RecordFile(const std::string& uid) const;

private:
    struct Social {
        std::string uid;
        std::string salt;
        std::string hash;
    };
    struct Session {
        std::string uid;
        std::int64_t expiresAt = 0;
    };
    struct IdToken {
        std::string account;
        std::int64_t expiresAt = 0;
    };

    std::optional<std::string> NewSession(const std::string& uid, std::string& token);
    Reply SessionReply(const std::string& uid);
    bool SaveAccounts();  // with mutex_ held
    std::optional<std::string> NewUid();

    std::optional<std::filesystem::path> dataDir_;
    std::chrono::seconds tokenLifetime_;
    std::function<std::int64_t()> now_;
    PasswordHash hash_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> guests_;  // SHA-256 of the key -> uid
    std::map<std::string, Social> social_;      // account name -> its uid and password hash
    std::map<std::string, Session> sessions_;   // token -> session
    std::map<std::string, IdToken> idTokens_;   // one-time provider tokens
    std::map<std::string, std::string> memoryRecords_;  // without a data folder
};

}  // namespace jambry::backend
