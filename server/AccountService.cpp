/*
 * Keeps guest and social accounts, their sessions and one record per uid, and answers each request
 * with a status and JSON text. A sign-in finds or makes a uid and SessionReply issues a token for
 * it; UidOf turns the token back into the uid that the record calls compare with the requested
 * one. Social sign-in takes two steps: AuthorizeSocial gives a one-time id token and SignInSocial
 * spends it. One mutex guards the maps and the files. Load belongs before the first sign-in,
 * because SaveAccounts rewrites the whole accounts file from the maps.
 */
#include "server/AccountService.h"

#include "engine/Crypto.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace jambry::backend {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kIdTokenSeconds = 300;
constexpr std::size_t kMinGuestKey = 32;
// Upper bound in bytes for a text field, which also limits what the slow password hash is given.
constexpr std::size_t kMaxField = 256;

AccountService::Reply Error(int status, const std::string& message) {
    engine::Json j = engine::Json::object();
    j["Message"] = message;
    return {status, engine::JsonDump(j)};
}

// Two digits per byte, high half first: byte 0x1f gives "1f". Sixteen random bytes therefore make
// the 32 digits that IsUid asks for.
std::string Hex(std::string_view bytes) {
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

std::optional<std::string> RandomHex(std::size_t bytes) {
    auto r = engine::Crypto::RandomBytes(bytes);
    if (!r) return std::nullopt;
    return Hex(*r);
}

// The salt goes in as its hex text, not as decoded bytes, and the 32-byte result becomes 64 hex
// digits. The accounts file does not note the rounds or the digest, so a change to either makes
// the stored hashes stop matching.
std::string Pbkdf2(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 100000,
                      EVP_sha256(), sizeof out, out);
    return Hex(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

// A string field of a JSON body, non-empty and not too long.
std::optional<std::string> Field(const engine::Json& j, const char* key) {
    // Tested left to right, so the key is read only once it is known to exist.
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return std::nullopt;
    std::string v = j[key].get<std::string>();
    if (v.empty() || v.size() > kMaxField) return std::nullopt;
    return v;
}

}  // namespace

// Without a data folder dataDir_ stays empty, which the methods take as memory only. The clock
// utcTicks is called with mutex_ held, so it must not call back into this service.
AccountService::AccountService(std::optional<std::filesystem::path> dataDir, std::chrono::seconds tokenLifetime,
                               std::function<std::int64_t()> utcTicks)
    : dataDir_(dataDir ? std::optional(*dataDir / "accounts") : std::nullopt),
      tokenLifetime_(tokenLifetime),
      now_(std::move(utcTicks)),
      hash_(Pbkdf2) {}

// An empty function restores PBKDF2. AuthorizeSocial reads hash_ outside the lock, so set it
// before requests are served; accounts hashed by another function no longer match.
void AccountService::SetPasswordHash(PasswordHash hash) { hash_ = hash ? std::move(hash) : PasswordHash(Pbkdf2); }

// Upper-case digits are refused. Because a uid becomes a file name, this check also keeps slashes
// and dots out of the path RecordFile builds.
bool AccountService::IsUid(const std::string& uid) {
    if (uid.size() != 32) return false;
    for (char c : uid)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::filesystem::path> AccountService::RecordFile(const std::string& uid) const {
    if (!dataDir_ || !IsUid(uid)) return std::nullopt;
    return *dataDir_ / "records" / (uid + ".json");
}

bool AccountService::Load() {
    if (!dataDir_) return true;
    const auto path = *dataDir_ / "accounts.json";
    std::lock_guard lock(mutex_);
    // A missing file is a first start and not a failure.
    if (!engine::Files::Exists(path)) return true;
    auto text = engine::Files::ReadAll(path);
    auto j = text ? engine::JsonParse(*text) : std::nullopt;
    if (!j || !j->is_object()) {
        engine::Log::Error("jambry-backend: {} is unreadable", path.string());
        return false;
    }
    if (j->contains("guests") && (*j)["guests"].is_object())
        for (const auto& [k, v] : (*j)["guests"].items())
            if (v.is_string() && IsUid(v.get<std::string>())) guests_[k] = v.get<std::string>();
    if (j->contains("social") && (*j)["social"].is_object())
        for (const auto& [k, v] : (*j)["social"].items()) {
            // Field gives nullopt when v is not an object, so a malformed entry is passed over
            // while the rest still load.
            auto uid = Field(v, "uid"), salt = Field(v, "salt"), hash = Field(v, "hash");
            if (uid && salt && hash && IsUid(*uid)) social_[k] = {*uid, *salt, *hash};
        }
    return true;
}

// Writes both maps as one new file. On false the caller takes back the entry it has just added, so
// that memory and file stay in step.
bool AccountService::SaveAccounts() {
    if (!dataDir_) return true;
    engine::Json j = engine::Json::object();
    j["guests"] = engine::Json::object();
    for (const auto& [k, v] : guests_) j["guests"][k] = v;
    j["social"] = engine::Json::object();
    for (const auto& [k, s] : social_) j["social"][k] = {{"uid", s.uid}, {"salt", s.salt}, {"hash", s.hash}};
    std::error_code ec;
    std::filesystem::create_directories(*dataDir_, ec);
    if (!engine::Files::WriteAtomic(*dataDir_ / "accounts.json", engine::JsonDump(j))) {
        engine::Log::Error("jambry-backend: the accounts could not be written");
        return false;
    }
    return true;
}

// Needs mutex_ held. Both maps are searched because guest and social uids share one record store;
// after eight taken values in a row it gives up with nullopt, as it does without randomness.
std::optional<std::string> AccountService::NewUid() {
    for (int i = 0; i < 8; ++i) {
        auto uid = RandomHex(16);
        if (!uid) return std::nullopt;
        bool used = false;
        for (const auto& [k, v] : guests_) used = used || v == *uid;
        for (const auto& [k, s] : social_) used = used || s.uid == *uid;
        if (!used) return uid;
    }
    return std::nullopt;
}

// Needs mutex_ held, as it writes sessions_. Earlier sessions of the same uid stay valid. The
// expiry is kept in ticks while the reply gives seconds: a lifetime of 3600 adds 36,000,000,000
// ticks.
AccountService::Reply AccountService::SessionReply(const std::string& uid) {
    auto token = RandomHex(32);
    if (!token) return Error(500, "No random source");
    sessions_[*token] = {uid, now_() + tokenLifetime_.count() * kTicksPerSecond};
    engine::Json j = engine::Json::object();
    j["uid"] = uid;
    j["token"] = *token;
    j["expiresIn"] = tokenLifetime_.count();
    return {200, engine::JsonDump(j)};
}

AccountService::Reply AccountService::SignInGuest(const std::string& body) {
    auto j = engine::JsonParse(body);
    auto key = j ? Field(*j, "key") : std::nullopt;
    if (!key || key->size() < kMinGuestKey) return Error(400, "A guest key of at least 32 characters is needed");
    // The map and the file hold this digest and not the key, so the key cannot be read back from
    // them.
    const std::string id = engine::Crypto::Sha256Hex(*key);
    std::lock_guard lock(mutex_);
    auto it = guests_.find(id);
    if (it == guests_.end()) {
        auto uid = NewUid();
        if (!uid) return Error(500, "No random source");
        it = guests_.emplace(id, *uid).first;
        if (!SaveAccounts()) {
            // Taken back so that the next try makes the account anew instead of opening a session
            // for a uid the file does not hold.
            guests_.erase(it);
            return Error(500, "The account could not be kept");
        }
    }
    return SessionReply(it->second);
}

AccountService::Reply AccountService::AuthorizeSocial(const std::string& body) {
    auto j = engine::JsonParse(body);
    auto account = j ? Field(*j, "account") : std::nullopt;
    auto password = j ? Field(*j, "password") : std::nullopt;
    if (!account || !password || password->size() < 12) return Error(400, "An account and a password of 12 characters or more are needed");
    // The slow password hash runs outside the lock, so sign-ins and record reads of others go on.
    std::optional<Social> known;
    {
        std::lock_guard lock(mutex_);
        // Copied out, because the entry must not be read once the lock is released.
        if (auto it = social_.find(*account); it != social_.end()) known = it->second;
    }
    if (!known) {
        auto salt = RandomHex(16);
        if (!salt) return Error(500, "No random source");
        const std::string hash = hash_(*password, *salt);
        // The lock was free during the hashing, so the name is looked up again: of two first
        // sign-ins with one name, only the first to get here makes the account.
        std::lock_guard lock(mutex_);
        if (auto it = social_.find(*account); it != social_.end()) {
            known = it->second;  // made meanwhile by another sign-in: checked below like any other
        } else {
            auto uid = NewUid();
            if (!uid) return Error(500, "No random source");
            it = social_.emplace(*account, Social{*uid, *salt, hash}).first;
            if (!SaveAccounts()) {
                social_.erase(it);
                return Error(500, "The account could not be kept");
            }
        }
    }
    // For an account made just above known is still empty, and the password needs no check since
    // its hash has just been stored.
    if (known) {
        const std::string hash = hash_(*password, known->salt);
        // The sizes are compared first because CRYPTO_memcmp reads the same count from both sides.
        // Its running time does not depend on where the bytes differ.
        if (hash.size() != known->hash.size() || CRYPTO_memcmp(hash.data(), known->hash.data(), hash.size()) != 0)
            return Error(401, "Wrong account or password");
    }
    auto token = RandomHex(32);
    if (!token) return Error(500, "No random source");
    std::lock_guard lock(mutex_);
    // The token stands for the account name; SignInSocial looks up the uid when the token is
    // spent. The 300 seconds add 3,000,000,000 ticks.
    idTokens_[*token] = {*account, now_() + kIdTokenSeconds * kTicksPerSecond};
    engine::Json out = engine::Json::object();
    out["idToken"] = *token;
    return {200, engine::JsonDump(out)};
}

AccountService::Reply AccountService::SignInSocial(const std::string& body) {
    auto j = engine::JsonParse(body);
    auto idToken = j ? Field(*j, "idToken") : std::nullopt;
    if (!idToken) return Error(400, "An id token is needed");
    std::lock_guard lock(mutex_);
    auto it = idTokens_.find(*idToken);
    // A token is already dead at its exact expiry tick. An expired one is erased on the way out.
    if (it == idTokens_.end() || now_() >= it->second.expiresAt) {
        if (it != idTokens_.end()) idTokens_.erase(it);
        return Error(401, "Unknown or expired id token");
    }
    // Copied before the erase, which destroys the string the iterator refers to.
    const std::string account = it->second.account;
    idTokens_.erase(it);  // one use only
    auto s = social_.find(account);
    if (s == social_.end()) return Error(401, "Unknown account");
    return SessionReply(s->second.uid);
}

std::optional<std::string> AccountService::UidOf(const std::string& token) {
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(token);
    if (it == sessions_.end()) return std::nullopt;
    // An expired session is removed here, when its token is next presented.
    if (now_() >= it->second.expiresAt) {
        sessions_.erase(it);
        return std::nullopt;
    }
    return it->second.uid;
}

// The form of the uid is tested before its owner, so a malformed one gets 400 and a well-formed
// one of another user 403.
AccountService::Reply AccountService::ReadRecord(const std::string& sessionUid, const std::string& uid) {
    if (!IsUid(uid)) return Error(400, "Not a uid");
    if (uid != sessionUid) return Error(403, "A user reads only its own record");
    std::lock_guard lock(mutex_);
    if (!dataDir_) {
        auto it = memoryRecords_.find(uid);
        return it == memoryRecords_.end() ? Error(404, "No record") : Reply{200, it->second};
    }
    // RecordFile is empty only without a data folder or for a malformed uid; both were ruled out
    // above, so it can be dereferenced.
    const auto path = *RecordFile(uid);
    if (!engine::Files::Exists(path)) return Error(404, "No record");
    auto text = engine::Files::ReadAll(path);
    if (!text) return Error(500, "The record could not be read");
    return {200, *text};
}

AccountService::Reply AccountService::WriteRecord(const std::string& sessionUid, const std::string& uid,
                                                  const std::string& body) {
    if (!IsUid(uid)) return Error(400, "Not a uid");
    if (uid != sessionUid) return Error(403, "A user writes only its own record");
    // The parse only checks the body; what is stored is the text as received, so ReadRecord gives
    // back the same text. The tests below run left to right, each field being read after its
    // presence and type are known.
    auto j = engine::JsonParse(body);
    if (!j || !j->is_object() || !j->contains("ClientID") || !(*j)["ClientID"].is_string() ||
        (*j)["ClientID"].get<std::string>() != uid || !j->contains("GameData") || !(*j)["GameData"].is_object())
        return Error(400, "A record is a JSON object with the user's ClientID and its GameData");
    std::lock_guard lock(mutex_);
    if (!dataDir_) {
        memoryRecords_[uid] = body;
        return {200, "{}"};
    }
    std::error_code ec;
    // Made at the first write, since Load does not create the folder.
    std::filesystem::create_directories(*dataDir_ / "records", ec);
    if (!engine::Files::WriteAtomic(*RecordFile(uid), body)) return Error(500, "The record could not be written");
    return {200, "{}"};
}

AccountService::Reply AccountService::DeleteRecord(const std::string& sessionUid, const std::string& uid) {
    if (!IsUid(uid)) return Error(400, "Not a uid");
    if (uid != sessionUid) return Error(403, "A user deletes only its own record");
    std::lock_guard lock(mutex_);
    if (!dataDir_) {
        memoryRecords_.erase(uid);
        return {200, "{}"};
    }
    const auto path = *RecordFile(uid);
    // Deleting a record that does not exist also answers 200, as in the memory branch, so a
    // repeated delete succeeds.
    if (engine::Files::Exists(path) && !engine::Files::Remove(path)) return Error(500, "The record could not be deleted");
    return {200, "{}"};
}

}  // namespace jambry::backend
