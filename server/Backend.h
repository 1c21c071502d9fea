#pragma once
// The stand-in of the maker's back end: configuration, sign-on, event log, session time, main,
// game and ads services on one HTTP server (loopback by default). Tests run it in-process on a
// free port and read what it received.
#include "sdk/wire/EventItem.h"
#include "sdk/wire/LoginInfo.h"
#include "sdk/wire/SDKVersion.h"
#include "server/BackendOptions.h"
#include "server/FaultSwitches.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace jambry::backend {

class AccountService;

class Backend {
public:
    // What arrived, as tests need to check it (headers the client is bound to send).
    struct ReceivedRequest {
        std::string method;
        std::string path;  // decoded, without the query
        std::map<std::string, std::string> query;
        std::optional<std::string> authorization;
        std::optional<std::string> contentType;
        std::optional<std::string> packageName;
        std::size_t bodyBytes = 0;
        int status = 0;
    };
    struct SessionTimeReport {
        std::string userId;
        double duration = 0;
        bool isFirstSessionTime = false;
    };

    explicit Backend(BackendOptions options = {});
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Listens on the options' host; port 0 picks a free one. Returns the port, or nullopt when it
    // cannot listen. Replies are served from a background thread until Stop().
    std::optional<int> Start(int port = 0);
    void Stop();
    bool IsRunning() const { return running_.load(); }
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT", the base address of every service.
    std::string BaseUrl() const;

    FaultSwitches& Faults() { return faults_; }
    // The account and cloud-save services (sign-in, the per-user record store).
    AccountService& Accounts();

    // The UTC ticks the back end reads (token expiry, server time); the engine clock by default.
    void SetClock(std::function<std::int64_t()> utcTicks);
    // Every token issued so far stops working (as if it expired).
    void ExpireAllTokens();
    void AddGiftCode(std::string code, std::string gift, int giftType = 1);
    // Devices the login reply marks as test devices from now on.
    void SetTestDeviceIds(std::vector<std::string> ids);
    // Replaces what the back end serves (ranking events, campaigns, ads settings, app update); the
    // catalog's gift codes are added to the known ones.
    void SetCatalog(BackendCatalog catalog);
    // House-ad reports received, in order.
    struct AdAction {
        std::string userId;
        std::string campId;
        int act = 0;
        int type = 0;
    };
    std::vector<AdAction> AdActions() const;
    // A media file served at "/media/NAME" (besides the data folder's "media" files).
    void AddMedia(std::string name, std::string bytes);

    // What the services received (copies; safe from any thread).
    std::vector<EventItem> Events() const;
    // Pages stored (a page whose batch id was already stored is not counted again).
    std::size_t EventBatchCount() const;
    // Pages dropped because their batch id was already stored.
    std::size_t DuplicateBatchCount() const;
    std::vector<LoginInfo> Logins() const;
    std::vector<SessionTimeReport> SessionTimes() const;
    std::vector<SDKVersion> SdkVersions() const;
    // The latest requests (at least the last 5000).
    std::vector<ReceivedRequest> Requests() const;
    std::optional<std::filesystem::path> EventsFile() const { return eventsFile_; }
    // The cross-promotion show and tap-through reports received (JSON texts).
    std::vector<std::string> CampaignReports() const;
    // The stored properties of the user with this device id (JSON object text), if any.
    std::optional<std::string> UserPropertiesOf(const std::string& deviceId) const;

private:
    struct User;
    struct Session;
    struct Impl;

    using Handler = std::function<void(const httplib::Request&, httplib::Response&, User*)>;
    void Route(const char* method, const std::string& pattern, bool needsToken, Handler h);
    void Serve(const httplib::Request& req, httplib::Response& res, bool needsToken, const Handler& h);
    // Waits up to d, returning early when the server stops.
    void Sleep(std::chrono::milliseconds d);
    std::int64_t NowTicks() const;
    User* Authorise(const httplib::Request& req);
    void RegisterRoutes();
    // Ranking events and the global leaderboard.
    void RegisterGameRoutes();
    // House-ad configuration, campaigns, reports, the source choice and the media files.
    void RegisterAdsRoutes();
    // Guest and social sign-in, and the record store of the cloud save.
    void RegisterAccountRoutes();
    enum class Stored { Stored, Duplicate, Failed };
    // Stores one page unless its batch id is known: the events in the events file, then the id in
    // the id file; Failed (nothing remembered) when either cannot be written. Called with mutex_ held.
    Stored AppendEvents(const std::vector<EventItem>& events, const std::optional<std::string>& batchId);
    void LoadBatchIds();
    // The id file cut to the ids remembered. Called with mutex_ held.
    bool RewriteBatchIds();
    // The fault switches as JSON, and set from JSON (the admin path on loopback).
    void RegisterAdminRoutes();

    BackendOptions options_;
    FaultSwitches faults_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    int port_ = 0;
    std::optional<std::filesystem::path> eventsFile_;
    std::optional<std::filesystem::path> batchIdsFile_;

    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable stopped_;
    std::function<std::int64_t()> clock_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace jambry::backend
