#pragma once
// The account and cloud-save services the game talks to (jambry-backend's account service over
// HTTP): sign-in as a guest or through the stand-in social provider, each giving the account's uid
// and a session token, and the record store at the signed-in uid. Every answer arrives on the main
// thread. Tests put their own implementation in place of HttpCloudAccount.
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class CloudProvider { Guest, Social };

enum class CloudResult {
    Ok,
    Absent,       // no record at that uid
    Refused,      // the service said no (unknown credential, expired session, another uid)
    Unreachable,  // offline, or the server could not be reached or timed out
    Failed,       // anything else (a malformed answer, a server error)
};

const char* CloudResultName(CloudResult r);

struct CloudSession {
    std::string uid;
    std::string token;  // never logged
    CloudProvider provider = CloudProvider::Guest;
    bool valid() const { return !uid.empty() && !token.empty(); }
};

class ICloudAccount {
public:
    virtual ~ICloudAccount() = default;
    // Signs in with this device's credential for the provider (made on first use).
    virtual void SignIn(CloudProvider provider, std::function<void(CloudResult, CloudSession)> done) = 0;
    virtual void Read(const CloudSession& session, const std::string& uid,
                      std::function<void(CloudResult, std::string json)> done) = 0;
    virtual void Write(const CloudSession& session, const std::string& uid, std::string json,
                       std::function<void(CloudResult)> done) = 0;
    virtual void Delete(const CloudSession& session, const std::string& uid, std::function<void(CloudResult)> done) = 0;
    // The name the player knows the provider's account by ("" for a guest).
    virtual std::string AccountName(CloudProvider provider) = 0;
};

// The device's own credentials with the two providers, kept in "account_credentials.json" of the
// data folder (owner-only permissions): the guest key and the stand-in social provider's account
// and password, each made from secure random bytes the first time it is needed.
class CloudCredentials {
public:
    explicit CloudCredentials(std::string folder);
    std::string GuestKey();
    std::string SocialAccount();
    std::string SocialPassword();

private:
    void Ensure();
    std::string folder_;
    std::string guestKey_, socialAccount_, socialPassword_;
};

class HttpCloudAccount : public ICloudAccount {
public:
    // baseUrl: "http://127.0.0.1:PORT" of jambry-backend; folder: where the credentials are kept.
    HttpCloudAccount(std::string baseUrl, std::string folder);

    void SignIn(CloudProvider provider, std::function<void(CloudResult, CloudSession)> done) override;
    void Read(const CloudSession& session, const std::string& uid,
              std::function<void(CloudResult, std::string json)> done) override;
    void Write(const CloudSession& session, const std::string& uid, std::string json,
               std::function<void(CloudResult)> done) override;
    void Delete(const CloudSession& session, const std::string& uid, std::function<void(CloudResult)> done) override;
    std::string AccountName(CloudProvider provider) override;

private:
    std::string base_;
    std::shared_ptr<CloudCredentials> credentials_;
};

}  // namespace platform
