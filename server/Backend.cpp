/*
 * Runs an HTTP server that answers configuration, login, event, user, ranking, ad and account
 * requests from memory, backed by files when a data folder is set. Start loads the files,
 * registers the routes, binds the port and listens on a thread of its own; Stop ends that thread.
 * A service request passes through Serve, which applies the fault switches, turns the bearer token
 * into a User, runs the handler and notes the request; the admin routes bypass it. mutex_ guards
 * the shared state: handlers take it themselves, while helpers such as AppendEvents expect it
 * held.
 */
#include "server/Backend.h"

#include "engine/Crypto.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/net/LogRedactor.h"
#include "sdk/wire/AppInfo.h"
#include "sdk/wire/ConfigResponse.h"
#include "sdk/wire/MessagePackSerializer.h"
#include "sdk/wire/Ticks.h"
#include "server/AccountService.h"
#include "server/CampaignService.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <deque>
#include <cmath>
#include <fstream>
#include <system_error>
#include <unordered_map>

namespace jambry::backend {

namespace {

// A user's properties in the order they were first set, looked up through an index.
class Properties {
public:
    // The present size of items_ becomes the slot of a new key, and the append that follows fills
    // that slot. A known key is overwritten in place: setting a, b and then a again leaves the
    // order a, b with a's newer value. Nothing removes items, so stored slots stay right.
    void Set(const std::string& key, engine::Json value) {
        auto [it, added] = index_.try_emplace(key, items_.size());
        if (added) items_.emplace_back(key, std::move(value));
        else items_[it->second].second = std::move(value);
    }
    // The pointer is good only until the next Set, since a new key may make the vector move its
    // items.
    const engine::Json* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    bool Has(const std::string& key) const { return index_.count(key) != 0; }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::pair<std::string, engine::Json>> items_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace

// One player's state for one app on one device. Handlers keep a plain pointer to it after
// Authorise has released the lock, which holds because users are never erased; its changing fields
// must still be read and written under mutex_.
struct Backend::User {
    std::string userId;
    std::string appId;
    std::string deviceId;
    std::int64_t createdAt = 0;
    std::string countryCode;
    Properties properties;
    std::string installChannel;
    std::string userClassify;
    std::int64_t leaderboardScore = 0;
    std::map<std::string, std::int32_t> rankingScores;
    std::set<std::string> redeemedCodes;
    std::set<std::string> claimedEvents;
    std::optional<std::string> appInfo;
};

struct Backend::Session {
    // The key into Impl::users, not the userId sent to the client.
    std::string userKey;
    std::int64_t expiresAt = 0;  // UTC ticks
};

// The state behind Backend, guarded by its mutex_. The account service is the exception: it has
// its own lock and asks NowTicks for the time while holding it, so the order is account lock
// first, then mutex_. Do not call the service with mutex_ held.
struct Backend::Impl {
    struct GiftCode {
        std::string gift;
        int giftType = 1;
    };
    std::map<std::string, User> users;  // by app id + "\n" + device id; nodes never move
    std::map<std::string, Session> sessions;
    // Tokens by the time they expire, so a login drops the expired ones without a scan of all.
    std::multimap<std::int64_t, std::string> sessionExpiry;
    std::map<std::string, GiftCode> giftCodes;
    std::vector<EventItem> events;
    std::size_t batches = 0;
    std::size_t duplicates = 0;
    // The ids are kept twice: the set answers whether a page was seen, the deque below remembers
    // their age. Both must change together.
    std::set<std::string> batchIds;
    std::deque<std::string> batchIdOrder;
    std::vector<LoginInfo> logins;
    std::vector<SessionTimeReport> sessionTimes;
    std::vector<SDKVersion> sdkVersions;
    std::vector<ReceivedRequest> requests;
    std::vector<AdAction> adActions;
    BackendCatalog catalog;
    std::map<std::string, std::string> media;
    int nextUser = 1;
    std::unique_ptr<CampaignService> campaigns;
    std::unique_ptr<AccountService> accounts;
};

namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kText = "text/plain";
constexpr const char* kMsgPack = "application/x-msgpack";
constexpr std::size_t kKeptRequests = 10000;

// Set while a request's thread runs one of our routes (the error handler runs on the same thread).
thread_local bool servedByRoute = false;

// Starts with a byte MessagePack never uses and is not JSON either.
constexpr std::string_view kUndecodable = "\xc1\xc1{not decodable";

// Sets status and body at once. It returns void like the handlers, so they can refuse and leave
// with a single "return Fail(...)".
void Fail(httplib::Response& res, int status, std::string_view message) {
    res.status = status;
    engine::Json j = engine::Json::object();
    j["Message"] = std::string(message);
    res.set_content(engine::JsonDump(j), kJson);
}

void Text(httplib::Response& res, std::string_view text) {
    res.status = 200;
    res.set_content(std::string(text), kText);
}

void JsonReply(httplib::Response& res, const engine::Json& j) {
    res.status = 200;
    res.set_content(engine::JsonDump(j), kJson);
}

// substr stops at the end of s, so a text shorter than head simply compares unequal. An empty head
// matches everything, which is why a fault state with an empty pathPrefix applies to all service
// paths.
bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

// The whole text must be one number within 64 bits: "12" gives 12, while "12a", " 12", "+12" and
// the empty text give nullopt. A missing query parameter reads as empty and is refused the same
// way.
std::optional<std::int64_t> ParseInt(std::string_view s) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan"; the isfinite test keeps them out of stored values
    // and comparisons.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Letter case does not matter, so "True" and "true" are alike. The text is taken by value because
// it is lowered in place.
std::optional<bool> ParseFlag(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

// Keeps a missing header apart from one that is present but empty.
std::optional<std::string> Header(const httplib::Request& req, const char* name) {
    if (!req.has_header(name)) return std::nullopt;
    return req.get_header_value(name);
}

// The rankingType query value: 1 or 2.
std::optional<int> RankingType(const httplib::Request& req) {
    auto v = ParseInt(req.get_param_value("rankingType"));
    if (!v || (*v != 1 && *v != 2)) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<engine::Json> JsonBody(const httplib::Request& req) { return engine::JsonParse(req.body); }

// The page's "BatchId" header: none (inner nullopt) when absent, nullopt when malformed.
std::optional<std::optional<std::string>> BatchIdOf(const httplib::Request& req) {
    auto id = Header(req, "BatchId");
    // Outer value set, inner one empty: the page is accepted but cannot be recognised as a repeat.
    if (!id) return std::optional<std::string>();
    if (id->empty() || id->size() > 64) return std::nullopt;
    // The permitted characters include no line break, which is what separates the ids in
    // batch_ids.txt.
    for (unsigned char c : *id)
        if (!std::isalnum(c) && c != '-' && c != '_') return std::nullopt;
    return id;
}

// The last form is an IPv4 loopback address as an IPv6 socket reports it.
bool IsLoopback(const std::string& address) {
    return address == "::1" || StartsWith(address, "127.") || StartsWith(address, "::ffff:127.");
}

// Keeps a record list from growing without bound: the oldest half goes when it is full.
template <class T> void KeepLatest(std::vector<T>& list, std::size_t cap) {
    // Called just before a push. With a cap of 10 and 10 entries the oldest 5 go, and the push
    // makes 6; dropping half at once avoids shifting the list on each push. A cap of 0 means no
    // limit.
    if (cap == 0 || list.size() < cap) return;
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - cap / 2));
}

// The connection threads: grows on demand up to a bound, so a few slow clients never hold every
// thread while others wait, and the thread count stays bounded when many connect at once.
class ConnectionPool : public httplib::TaskQueue {
public:
    // At least one thread, or queued jobs would never run.
    explicit ConnectionPool(std::size_t maxThreads) : max_(std::max<std::size_t>(1, maxThreads)) {}
    ~ConnectionPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        // A new thread needs no wake-up: Work tests jobs_ before it sleeps and so finds the job
        // already queued.
        if (idle_ == 0 && threads_.size() < max_) threads_.emplace_back([this] { Work(); });
        else wake_.notify_one();
    }
    // Jobs still queued are run first, because a worker leaves only when the queue is empty.
    // Clearing threads_ lets the destructor call this again after the server has already done so.
    void shutdown() override {
        {
            // Held only for the flag: a worker needs the mutex to finish, so joining with it held
            // would never end.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_)
            if (t.joinable()) t.join();
        threads_.clear();
    }

private:
    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;  // stopping, nothing left
            auto fn = std::move(jobs_.front());
            jobs_.pop_front();
            // The job runs unlocked, so enqueue and the other workers can go on while one
            // connection is served.
            lock.unlock();
            fn();
            lock.lock();
        }
    }

    const std::size_t max_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

std::string HexOf(std::string_view bytes) {
    static constexpr char d[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : bytes) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

}  // namespace

// The account service gets a callback and not a fixed time, so a clock set later through SetClock
// also governs its tokens.
Backend::Backend(BackendOptions options)
    : options_(std::move(options)), clock_([] { return Ticks::UtcNow(); }), impl_(std::make_unique<Impl>()) {
    impl_->campaigns = std::make_unique<CampaignService>(options_.dataDir, options_.campaignAppKey, options_.maxKeptRecords);
    impl_->accounts = std::make_unique<AccountService>(options_.dataDir, options_.accountTokenLifetime,
                                                       [this] { return NowTicks(); });
}

AccountService& Backend::Accounts() { return *impl_->accounts; }

// The server thread uses this object, so it has to be joined before the members are destroyed.
Backend::~Backend() { Stop(); }

// Returns the bound port; port 0 lets the system choose one. While already running it returns the
// present port and changes nothing. It gives nullopt when the folder, the accounts, the catalog or
// the port fails, and running_ then stays false.
std::optional<int> Backend::Start(int port) {
    if (running_) return port_;
    if (options_.dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*options_.dataDir, ec);
        if (ec) {
            engine::Log::Error("jambry-backend: cannot create the data folder {}: {}", options_.dataDir->string(), ec.message());
            return std::nullopt;
        }
        // Both paths are set before LoadBatchIds, which opens the second. Without a data folder
        // they stay empty, and AppendEvents then keeps events and ids in memory only.
        eventsFile_ = *options_.dataDir / "events.jsonl";
        batchIdsFile_ = *options_.dataDir / "batch_ids.txt";
        LoadBatchIds();
        if (!impl_->accounts->Load()) return std::nullopt;
        std::string error;
        auto catalog = BackendCatalog::Load(*options_.dataDir, error);
        if (!catalog) {
            engine::Log::Error("jambry-backend: {}", error);
            return std::nullopt;
        }
        // The catalog given in the options is replaced only if catalog.json exists; otherwise the
        // loaded result is dropped.
        if (std::filesystem::exists(*options_.dataDir / "catalog.json", ec)) options_.catalog = std::move(*catalog);
    }
    SetCatalog(options_.catalog);
    server_ = std::make_unique<httplib::Server>();
    server_->set_payload_max_length(options_.maxBodyBytes);
    // The HTTP library's default also sets SO_REUSEPORT, which would let a second back end share a
    // busy port and split the requests between the two; only address reuse is wanted.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
    });
    server_->set_keep_alive_max_count(100);
    server_->set_keep_alive_timeout(options_.keepAliveTimeout.count());
    server_->set_read_timeout(options_.readTimeout);
    server_->set_write_timeout(options_.readTimeout);
    // The HTTP library takes ownership of the pool returned here and deletes it when listening
    // ends.
    server_->new_task_queue = [max = options_.maxConnections] { return new ConnectionPool(max); };
    RegisterRoutes();
    RegisterAdminRoutes();
    // The flag belongs to the thread, and a pool thread serves many requests. Without this reset
    // an unknown path could look served because of an earlier request on the same thread.
    server_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        servedByRoute = false;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Unknown paths and requests the HTTP layer refused get the services' JSON error shape; the
        // services' own replies (a 600 without a body, for one) stay as they are.
        if (!servedByRoute && res.body.empty()) Fail(res, res.status, res.status == 404 ? "Not found" : "Request refused");
    });
    // The two calls report differently, one with the chosen port and the other with true or false.
    // Both are brought to one form: the port, or -1 on failure.
    int bound = port == 0 ? server_->bind_to_any_port(options_.host) : (server_->bind_to_port(options_.host, port) ? port : -1);
    if (bound <= 0) {
        engine::Log::Error("jambry-backend: cannot listen on {}:{}", options_.host, port);
        server_.reset();
        return std::nullopt;
    }
    port_ = bound;
    // Set before the server thread starts, because Sleep returns at once while running_ is false
    // and a delay fault would then have no effect.
    running_ = true;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits up to about two seconds (2000 steps of 1 ms) for the listening thread to come up, so
    // that a caller can normally send requests as soon as Start returns.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

// Does nothing when there is no server, so the destructor may call it after an explicit Stop. The
// order matters: delayed handlers are woken first, because the join below has to wait for requests
// still being served.
void Backend::Stop() {
    if (!server_) return;
    {
        // Changed under the lock so that a thread in Sleep cannot miss the notification between
        // testing running_ and starting to wait.
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

std::string Backend::BaseUrl() const { return "http://" + options_.host + ":" + std::to_string(port_); }

// An empty function brings back the default clock.
void Backend::SetClock(std::function<std::int64_t()> utcTicks) {
    std::lock_guard lock(mutex_);
    clock_ = utcTicks ? std::move(utcTicks) : [] { return Ticks::UtcNow(); };
}

// The clock runs with mutex_ held, so a clock function must not call Backend methods that take the
// lock.
std::int64_t Backend::NowTicks() const {
    std::lock_guard lock(mutex_);
    return clock_();
}

// The two containers describe the same tokens and are emptied together. Users stay, so the next
// login gets its old userId with isNew false. Sessions of the account service are separate and not
// touched.
void Backend::ExpireAllTokens() {
    std::lock_guard lock(mutex_);
    impl_->sessions.clear();
    impl_->sessionExpiry.clear();
}

void Backend::SetTestDeviceIds(std::vector<std::string> ids) {
    std::lock_guard lock(mutex_);
    options_.testDeviceIds = std::move(ids);
}

void Backend::SetCatalog(BackendCatalog catalog) {
    std::lock_guard lock(mutex_);
    // Codes are added to those already known, so codes from AddGiftCode or an earlier catalog
    // stay; an equal code is overwritten and gets type 1. This must come before the move below,
    // which empties the argument.
    for (const auto& [code, gift] : catalog.giftCodes) impl_->giftCodes[code] = {gift, 1};
    impl_->catalog = std::move(catalog);
}

void Backend::AddMedia(std::string name, std::string bytes) {
    std::lock_guard lock(mutex_);
    impl_->media[std::move(name)] = std::move(bytes);
}

std::vector<Backend::AdAction> Backend::AdActions() const {
    std::lock_guard lock(mutex_);
    return impl_->adActions;
}

void Backend::AddGiftCode(std::string code, std::string gift, int giftType) {
    std::lock_guard lock(mutex_);
    impl_->giftCodes[std::move(code)] = {std::move(gift), giftType};
}

// A copy made under the lock, so the caller can go through it while requests keep arriving. It
// holds just the latest events, as AppendEvents drops older ones.
std::vector<EventItem> Backend::Events() const {
    std::lock_guard lock(mutex_);
    return impl_->events;
}

// Counts stored pages, including those without an id. Repeats are counted in duplicates, and pages
// that failed in neither.
std::size_t Backend::EventBatchCount() const {
    std::lock_guard lock(mutex_);
    return impl_->batches;
}

std::size_t Backend::DuplicateBatchCount() const {
    std::lock_guard lock(mutex_);
    return impl_->duplicates;
}

std::vector<LoginInfo> Backend::Logins() const {
    std::lock_guard lock(mutex_);
    return impl_->logins;
}

std::vector<Backend::SessionTimeReport> Backend::SessionTimes() const {
    std::lock_guard lock(mutex_);
    return impl_->sessionTimes;
}

std::vector<SDKVersion> Backend::SdkVersions() const {
    std::lock_guard lock(mutex_);
    return impl_->sdkVersions;
}

std::vector<Backend::ReceivedRequest> Backend::Requests() const {
    std::lock_guard lock(mutex_);
    return impl_->requests;
}

std::optional<std::string> Backend::UserPropertiesOf(const std::string& deviceId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [key, u] : impl_->users) {
        // Users are keyed by app and device, so for a device that logged in with several apps the
        // first one in key order is returned.
        if (u.deviceId != deviceId) continue;
        engine::Json j = engine::Json::object();
        for (const auto& [k, v] : u.properties) engine::JsonAppendUnique(j, k, v);
        return engine::JsonDump(j);
    }
    return std::nullopt;
}

// Waits for d, but ends early once Stop clears running_. The wait releases mutex_, so other
// requests go on meanwhile.
void Backend::Sleep(std::chrono::milliseconds d) {
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, d, [this] { return !running_.load(); });
}

// A missing, unknown or expired token gives nullptr, and the caller answers 401 for each. The user
// is returned without the lock, so a handler takes mutex_ again before it touches the user's
// changing fields.
Backend::User* Backend::Authorise(const httplib::Request& req) {
    auto auth = Header(req, "Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!auth || !StartsWith(*auth, kBearer)) return nullptr;
    std::string token = auth->substr(kBearer.size());
    std::lock_guard lock(mutex_);
    auto it = impl_->sessions.find(token);
    if (it == impl_->sessions.end()) return nullptr;
    if (clock_() >= it->second.expiresAt) {
        // The token's entry in sessionExpiry stays behind. The sweep at login looks the token up
        // before it erases a session, so a missing one is simply passed over.
        impl_->sessions.erase(it);
        return nullptr;
    }
    auto u = impl_->users.find(it->second.userKey);
    return u == impl_->users.end() ? nullptr : &u->second;
}

// Registers the handler behind Serve, so that faults, token check and request list apply to it. A
// method other than GET is registered as POST.
void Backend::Route(const char* method, const std::string& pattern, bool needsToken, Handler h) {
    auto wrapped = [this, needsToken, h = std::move(h)](const httplib::Request& req, httplib::Response& res) {
        Serve(req, res, needsToken, h);
    };
    if (std::string_view(method) == "GET") server_->Get(pattern, wrapped);
    else server_->Post(pattern, wrapped);
}

// Carries one request from start to end. The facts noted first are taken from the request itself
// and only the status is added at the end, so refused and failed requests are recorded as well.
void Backend::Serve(const httplib::Request& req, httplib::Response& res, bool needsToken, const Handler& h) {
    ReceivedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    for (const auto& [k, v] : req.params) rec.query.emplace(k, v);
    rec.authorization = Header(req, "Authorization");
    rec.contentType = Header(req, "Content-Type");
    rec.packageName = Header(req, "PackageName");
    rec.bodyBytes = req.body.size();

    // One copy for the whole request, so a change of switches during a delay does not mix two
    // states in one reply.
    const auto f = faults_.Get();
    const bool applies = StartsWith(req.path, f.pathPrefix);
    // A lambda called on the spot: its early returns skip the rest of the handling but still reach
    // the logging and recording below. The delay comes first and so combines with the other
    // faults; of the faults that replace the reply, the first one set wins.
    [&] {
        if (applies && f.delay.count() > 0) Sleep(f.delay);
        if (applies && f.closeConnection) {
            // Headers go out, then the connection drops before the promised body.
            res.status = 200;
            res.set_content_provider(64, kJson, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        // An optional within an optional: outer empty means off, inner empty a bare 600 without a
        // body, and inner text a 600 with that message.
        if (applies && f.maintenance) {
            res.status = 600;
            if (*f.maintenance) Fail(res, 600, **f.maintenance);
            return;
        }
        if (applies && f.redirectTo) {
            res.status = 302;
            res.set_header("Location", *f.redirectTo);
            return;
        }
        // Without a message the body stays empty. The error handler leaves it so, because
        // servedByRoute is set before it runs.
        if (applies && f.errorStatus) {
            res.status = *f.errorStatus;
            if (f.errorMessage) Fail(res, *f.errorStatus, *f.errorMessage);
            return;
        }
        User* user = nullptr;
        if (needsToken) {
            // With expiredToken on, the session is not even looked up, so it stays stored and
            // works again once the switch is off.
            if (!(applies && f.expiredToken)) user = Authorise(req);
            if (!user) {
                Fail(res, 401, "Unauthorized");
                return;
            }
        }
        // An exception becomes a 500 here and the request is still recorded. Its text goes to the
        // log, while the client gets a fixed message.
        try {
            h(req, res, user);
        } catch (const std::exception& e) {
            engine::Log::Error("jambry-backend: {} failed: {}", LogRedactor::RedactUrl(req.path), e.what());
            Fail(res, 500, "Internal error");
            return;
        }
        // The handler has already run and its effects stand: a login under this fault still opens
        // a session, though the client cannot read the reply. The content type is kept so that the
        // client picks its usual decoder, and error replies keep their bodies.
        if (applies && f.undecodableBody && res.status >= 200 && res.status < 300) {
            auto type = res.get_header_value("Content-Type");
            res.set_content(std::string(kUndecodable), type.empty() ? kJson : type.c_str());
        }
    }();
    // Tells the error handler, which runs later on this thread, that the reply comes from a route
    // and must stay as it is even without a body.
    servedByRoute = true;
    rec.status = res.status;
    if (options_.logRequests) {
        // req.path holds no query, so the query is put together again from the parsed parameters
        // before the whole goes through RedactUrl.
        std::string url = req.path;
        if (!req.params.empty()) {
            url += '?';
            bool first = true;
            for (const auto& [k, v] : req.params) {
                if (!first) url += '&';
                first = false;
                url += k + "=" + v;
            }
        }
        engine::Log::Info("{} {} -> {}", req.method, LogRedactor::RedactUrl(url), res.status);
    }
    std::lock_guard lock(mutex_);
    // Only the latest requests are kept, so a long local session does not grow without bound.
    KeepLatest(impl_->requests, kKeptRequests);
    impl_->requests.push_back(std::move(rec));
}

void Backend::LoadBatchIds() {
    // Only the latest ids are read back (the file's tail), and the file is cut to them.
    std::deque<std::string> order;
    {
        std::ifstream in(*batchIdsFile_);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            order.push_back(std::move(line));
            // The deque works as a sliding window: with a limit of 3 and the ids a to e in the
            // file, c, d and e remain.
            if (order.size() > options_.maxKeptBatchIds) order.pop_front();
        }
    }
    std::lock_guard lock(mutex_);
    impl_->batchIds.clear();
    impl_->batchIdOrder.clear();
    // An id repeated in the file enters the deque once, as in the set. Otherwise dropping the
    // older copy in AppendEvents would make the set forget an id the deque still lists. The set
    // makes its own copy before the text is moved.
    for (auto& id : order)
        if (impl_->batchIds.insert(id).second) impl_->batchIdOrder.push_back(std::move(id));
    // order keeps its length although its texts were moved out, so this still tells whether
    // anything was read. A missing or empty file is left alone.
    if (!order.empty()) RewriteBatchIds();
}

bool Backend::RewriteBatchIds() {
    // Called with mutex_ held.
    std::string text;
    for (const auto& id : impl_->batchIdOrder) text += id + '\n';
    if (engine::Files::WriteAtomic(*batchIdsFile_, text)) return true;
    engine::Log::Error("jambry-backend: cannot write {}", batchIdsFile_->string());
    return false;
}

// Duplicate means nothing was stored now, Failed that the client has to send the page again. The
// lists in memory change only after the file writes have succeeded, so a failed page is not
// remembered as seen.
Backend::Stored Backend::AppendEvents(const std::vector<EventItem>& events, const std::optional<std::string>& batchId) {
    // Called with mutex_ held. The events reach the file before the page's id does: a stop between
    // the two makes the page come again (and be stored twice), never lost.
    if (batchId && impl_->batchIds.count(*batchId)) {
        ++impl_->duplicates;
        return Stored::Duplicate;
    }
    if (eventsFile_) {
        // One JSON object per line, gathered first so that a page goes to the file in a single
        // append.
        std::string text;
        for (const auto& e : events) text += engine::ToJsonText(e) + "\n";
        if (!engine::Files::Append(*eventsFile_, text)) {
            engine::Log::Error("jambry-backend: cannot append to {}", eventsFile_->string());
            return Stored::Failed;
        }
    }
    if (batchId) {
        if (batchIdsFile_ && !engine::Files::Append(*batchIdsFile_, *batchId + '\n')) {
            engine::Log::Error("jambry-backend: cannot append to {}", batchIdsFile_->string());
            return Stored::Failed;
        }
        impl_->batchIds.insert(*batchId);
        impl_->batchIdOrder.push_back(*batchId);
        if (impl_->batchIdOrder.size() > options_.maxKeptBatchIds) {
            // Half of the ids go at once, so the file is not rewritten for each page: with a limit
            // of 1000, the 1001st id drops 500 and leaves 501. A page whose id was dropped counts
            // as new if it comes again.
            const std::size_t drop = impl_->batchIdOrder.size() / 2;
            for (std::size_t i = 0; i < drop; ++i) {
                impl_->batchIds.erase(impl_->batchIdOrder.front());
                impl_->batchIdOrder.pop_front();
            }
            if (batchIdsFile_) RewriteBatchIds();
        }
    }
    // Only the latest events stay in memory; the events file keeps them all.
    if (impl_->events.size() + events.size() > options_.maxKeptEvents && !impl_->events.empty()) {
        // At least half of the kept events go, and at least as many as arrive, but never more than
        // there are. With a limit of 100, 90 kept and 20 new, max(45, 20) = 45 are dropped and 65
        // remain. A page larger than the limit is still kept whole.
        const std::size_t drop = std::min(impl_->events.size(), std::max(impl_->events.size() / 2, events.size()));
        impl_->events.erase(impl_->events.begin(), impl_->events.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    impl_->events.insert(impl_->events.end(), events.begin(), events.end());
    ++impl_->batches;
    return Stored::Stored;
}

// Needs server_ to exist, so Start calls it after making the server. The third argument of Route
// says whether a token is required: if so, the handler's User is never null; if not, it is always
// null, and those handlers leave the parameter unnamed.
void Backend::RegisterRoutes() {
    // ---- configuration
    Route("GET", "/api/config", false, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto appId = req.get_param_value("appId");
        auto platform = ParseInt(req.get_param_value("platform"));
        if (appId.empty()) return Fail(res, 400, "appId is required");
        if (!platform || *platform < 1 || *platform > 3) return Fail(res, 400, "platform must be 1, 2 or 3");
        ConfigResponse c;
        c.environment = Environment::Production;
        c.data = options_.configData;
        const auto base = BaseUrl();
        // All seven entries point back to this server, so a client that follows the configuration
        // sends those requests here too.
        c.domains = DomainConfig{base, base, base, base, base, base, base};
        c.backgroundInterval = options_.backgroundInterval;
        c.backgroundIntervalMax = options_.backgroundIntervalMax;
        JsonReply(res, engine::ToJson(c));
    });

    // ---- sign-on: MessagePack LoginInfo in (JSON also accepted), MessagePack LoginResponse out
    auto login = [this](const httplib::Request& req, httplib::Response& res, User*) {
        LoginInfo info;
        bool read = false;
        // Compared by its beginning, so that "application/json; charset=utf-8" counts as JSON too.
        // Any other type, or none, is read as MessagePack. The reply is MessagePack in both cases.
        if (StartsWith(req.get_header_value("Content-Type"), kJson)) {
            read = engine::FromJsonText(req.body, info);
        } else if (auto v = MessagePackSerializer::Deserialize<LoginInfo>(req.body)) {
            info = std::move(*v);
            read = true;
        }
        if (!read) return Fail(res, 400, "Body is not a login record");
        if (!info.IsValid()) return Fail(res, 400, "appId, deviceId and version are required");
        if (info.os < 1 || info.os > 3) return Fail(res, 400, "os must be 1, 2 or 3");
        // Drawn before the lock is taken and before a user is made, so a failure leaves nothing
        // behind. The 24 bytes give a token of 48 hex digits.
        auto random = engine::Crypto::RandomBytes(24);
        if (!random) return Fail(res, 500, "No secure random source");
        const std::string token = HexOf(*random);
        LoginResponse r;
        {
            std::lock_guard lock(mutex_);
            const auto now = clock_();
            // The line break keeps the two parts apart; without it app "ab" with device "c" and
            // app "a" with device "bc" would share one user.
            const std::string key = info.appId + "\n" + info.deviceId;
            // created is true only for the first login of this app and device. It leads to a new
            // userId and is reported as isNew.
            auto [it, created] = impl_->users.try_emplace(key);
            User& u = it->second;
            if (created) {
                u.userId = "u" + std::to_string(impl_->nextUser++);
                u.appId = info.appId;
                u.deviceId = info.deviceId;
                u.createdAt = now;
            }
            // Empty texts are skipped, so a later login without a country code does not wipe the
            // one already known.
            if (!info.countryCode.empty()) u.countryCode = info.countryCode;
            if (!info.installChannel.empty()) u.installChannel = info.installChannel;
            if (!info.userClassify.empty()) u.userClassify = info.userClassify;
            // The entries are sorted by expiry, so the sweep stops at the first one still alive.
            // The loop header has no increment because erase returns the next position.
            for (auto e = impl_->sessionExpiry.begin(); e != impl_->sessionExpiry.end() && e->first <= now;) {
                if (auto s = impl_->sessions.find(e->second); s != impl_->sessions.end() && now >= s->second.expiresAt)
                    impl_->sessions.erase(s);
                e = impl_->sessionExpiry.erase(e);
            }
            // Seconds to ticks: a lifetime of 60 seconds adds 600,000,000. Other sessions of the
            // same user are left to run out by themselves.
            const auto expiresAt = now + options_.tokenLifetime.count() * Ticks::kPerSecond;
            impl_->sessions[token] = {key, expiresAt};
            impl_->sessionExpiry.emplace(expiresAt, token);
            KeepLatest(impl_->logins, options_.maxKeptRecords);
            impl_->logins.push_back(info);
            r.accessToken = token;
            r.utcTime = now;
            r.userId = u.userId;
            r.isNew = created;
            r.createdAt = u.createdAt;
        }
        r.logBatchSize = options_.logBatchSize;
        r.delayTimeSendScore = options_.delayTimeSendScore;
        r.delaySendTimePlay = options_.delaySendTimePlay;
        {
            // SetTestDeviceIds may replace the list while requests are served, so it is searched
            // under the lock.
            std::lock_guard lock(mutex_);
            r.isTest = std::find(options_.testDeviceIds.begin(), options_.testDeviceIds.end(), info.deviceId) !=
                       options_.testDeviceIds.end();
        }
        r.allowTracking = true;
        auto bytes = MessagePackSerializer::Serialize(r);
        res.status = 200;
        res.set_content(std::string(bytes.begin(), bytes.end()), kMsgPack);
    };
    Route("POST", "/api/auth/sdk/login", false, login);
    Route("POST", "/api/auth/login", false, login);

    // ---- event log
    Route("POST", "/api/analytic/log/event/batch", true, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto batchId = BatchIdOf(req);
        // batchId is optional twice over: the outer level tells whether the header was well
        // formed, the inner one whether there was an id at all. What goes to AppendEvents is the
        // inner one.
        if (!batchId) return Fail(res, 400, "BatchId must be 1 to 64 letters, digits, '-' or '_'");
        auto page = MessagePackSerializer::Deserialize<std::vector<std::optional<EventItem>>>(req.body);
        if (!page) return Fail(res, 400, "Body is not an event page");
        // The page may hold nil entries; they are left out instead of refusing the whole page.
        std::vector<EventItem> events;
        for (auto& e : *page)
            if (e) events.push_back(std::move(*e));
        Stored stored;
        {
            std::lock_guard lock(mutex_);
            stored = AppendEvents(events, *batchId);
        }
        // The client lets a page go on "1" only: a page that could not be stored must come again.
        if (stored == Stored::Failed) return Fail(res, 503, "The events could not be stored");
        // A page already stored is answered as delivered, so the client lets it go.
        Text(res, "1");
    });
    // Takes the same events as a JSON array. Both routes share the remembered ids, so a page
    // stored through one is a duplicate on the other.
    Route("POST", "/api/analytic/log/eventbatch", true, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto batchId = BatchIdOf(req);
        if (!batchId) return Fail(res, 400, "BatchId must be 1 to 64 letters, digits, '-' or '_'");
        std::vector<EventItem> events;
        auto j = JsonBody(req);
        if (!j || !j->is_array() || !engine::FromJson(*j, events)) return Fail(res, 400, "Body is not an event list");
        Stored stored;
        {
            std::lock_guard lock(mutex_);
            stored = AppendEvents(events, *batchId);
        }
        // The client lets a page go on "1" only: a page that could not be stored must come again.
        if (stored == Stored::Failed) return Fail(res, 503, "The events could not be stored");
        Text(res, "1");
    });

    // ---- session time
    Route("GET", "/api/analytic/log/sessiontime", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        auto duration = ParseNumber(req.get_param_value("duration"));
        auto first = ParseFlag(req.get_param_value("isFirstSessionTime"));
        // ParseNumber has already refused infinite and undefined values, so a stored duration is
        // finite and not negative.
        if (!duration || *duration < 0) return Fail(res, 400, "duration must be a number of seconds");
        if (!first) return Fail(res, 400, "isFirstSessionTime must be True or False");
        {
            std::lock_guard lock(mutex_);
            KeepLatest(impl_->sessionTimes, options_.maxKeptRecords);
            impl_->sessionTimes.push_back({u->userId, *duration, *first});
        }
        Text(res, "1");
    });

    // ---- main service
    Route("POST", "/api/user/set", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        auto j = JsonBody(req);
        if (!j || !j->is_object()) return Fail(res, 400, "Body must be a JSON object of properties");
        if (j->size() > options_.maxPropertyKeysPerRequest)
            return Fail(res, 413, "At most " + std::to_string(options_.maxPropertyKeysPerRequest) + " properties per request");
        std::lock_guard lock(mutex_);
        // New names are counted before anything is set, so a refused request changes nothing. With
        // a limit of 100 and 98 held, three new names make 101 and are all refused, while changing
        // names already held costs nothing.
        std::size_t added = 0;
        for (auto it = j->begin(); it != j->end(); ++it)
            if (!it.key().empty() && !u->properties.Has(it.key())) ++added;
        if (u->properties.size() + added > options_.maxPropertiesPerUser)
            return Fail(res, 413, "At most " + std::to_string(options_.maxPropertiesPerUser) + " properties per user");
        for (auto it = j->begin(); it != j->end(); ++it) {
            // Empty names are passed over here and left out of the count above; the two loops have
            // to agree, or the limit would be applied to the wrong number.
            if (it.key().empty()) continue;
            u->properties.Set(it.key(), it.value());
        }
        Text(res, "1");
    });
    Route("GET", "/api/user/properties", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        std::vector<std::string> fields;
        auto list = req.get_param_value("fields");
        // Splits at commas and drops empty parts, so "a,,b" gives a and b.
        for (std::size_t start = 0; start < list.size();) {
            auto comma = list.find(',', start);
            auto f = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!f.empty()) fields.push_back(f);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        engine::Json data = engine::Json::object();
        {
            std::lock_guard lock(mutex_);
            // No names, or nothing but commas, selects all properties. Unknown names are simply
            // missing from the reply.
            const std::set<std::string> wanted(fields.begin(), fields.end());
            for (const auto& [k, v] : u->properties)
                if (wanted.empty() || wanted.count(k)) engine::JsonAppendUnique(data, k, v);
        }
        engine::Json j = engine::Json::object();
        j["data"] = data;
        // The purchase figures are constants, as no purchases are kept for a user.
        j["iapRevenue"] = 0.0;
        j["iapCount"] = 0;
        j["maxIAP"] = 0.0;
        j["avgIAP"] = 0.0;
        JsonReply(res, j);
    });
    Route("GET", "/api/user/update/install-channel", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        auto channel = req.get_param_value("installChannel");
        if (channel.empty()) return Fail(res, 400, "installChannel is required");
        std::lock_guard lock(mutex_);
        u->installChannel = channel;
        // Unlike at login, a missing userClassify clears the stored value here.
        u->userClassify = req.get_param_value("userClassify");
        Text(res, "1");
    });
    Route("GET", R"(/api/user/notification/claim/(.+))", true, [](const httplib::Request&, httplib::Response& res, User*) {
        JsonReply(res, engine::Json::object());
    });
    Route("POST", "/api/user/notification/claims", true, [](const httplib::Request& req, httplib::Response& res, User*) {
        auto j = JsonBody(req);
        std::vector<std::string> ids;
        if (!j || !j->is_array() || !engine::FromJson(*j, ids)) return Fail(res, 400, "Body must be a JSON array of ids");
        engine::Json out = engine::Json::array();
        // One empty object for each id, so the reply has the same length as the request.
        for (std::size_t i = 0; i < ids.size(); ++i) out.push_back(engine::Json::object());
        JsonReply(res, out);
    });
    Route("GET", R"(/api/giftcode/sdk/check/(.+))", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        // The pattern takes the rest of the path, so a code may itself contain slashes.
        const std::string code = req.matches[1];
        engine::Json result = engine::Json::object();
        // In the reply 0 means redeemed, and 1 stands for both an unknown code and one this user
        // has already used; the message tells them apart.
        int status = 1;
        {
            std::lock_guard lock(mutex_);
            auto it = impl_->giftCodes.find(code);
            if (it == impl_->giftCodes.end()) {
                result["message"] = "This giftcode does not exist";
            } else if (u->redeemedCodes.count(code)) {
                result["message"] = "This giftcode out of quota";
            } else {
                // Noted for this user only, so the same code still works for others.
                u->redeemedCodes.insert(code);
                status = 0;
                result["gift"] = it->second.gift;
                result["giftType"] = it->second.giftType;
                result["message"] = "";
            }
        }
        engine::Json j = engine::Json::object();
        j["code"] = status;
        j["result"] = result;
        JsonReply(res, j);
    });
    // ---- geo lookup (the country the login record carries)
    Route("GET", "/api/geo", false, [this](const httplib::Request&, httplib::Response& res, User*) {
        engine::Json j = engine::Json::object();
        j["country"] = options_.geoCountry;
        JsonReply(res, j);
    });
    Route("GET", "/api/time/utctime", false, [this](const httplib::Request&, httplib::Response& res, User*) {
        // The same clock decides when tokens expire, so a time set through SetClock shows in both.
        // NowTicks takes the lock itself.
        Text(res, std::to_string(NowTicks()));
    });
    Route("POST", "/api/app/getUpdate", false, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto j = JsonBody(req);
        if (!j || !j->is_object()) return Fail(res, 400, "Body must be a JSON update request");
        std::string version;
        // A missing version, or one that is not a text, counts as empty. The comparison below is
        // for equality only: any text other than the catalog's version gets the update, even a
        // higher number.
        if (auto it = j->find("version"); it != j->end() && it->is_string()) version = it->get<std::string>();
        std::lock_guard lock(mutex_);
        const auto& update = impl_->catalog.appUpdate;
        // An empty reply means "nothing to update".
        if (!update || update->version == version) return Text(res, "");
        JsonReply(res, engine::ToJson(*update));
    });
    Route("POST", "/api/app/setSDKVersion", false, [this](const httplib::Request& req, httplib::Response& res, User*) {
        SDKVersion v;
        if (!engine::FromJsonText(req.body, v)) return Fail(res, 400, "Body must be a JSON SDK version record");
        {
            std::lock_guard lock(mutex_);
            KeepLatest(impl_->sdkVersions, options_.maxKeptRecords);
            impl_->sdkVersions.push_back(v);
        }
        Text(res, "1");
    });
    Route("POST", "/api/tester/check/appinfo", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        AppInfo info;
        if (!engine::FromJsonText(req.body, info)) return Fail(res, 400, "Body must be a JSON app information record");
        std::lock_guard lock(mutex_);
        // The parse above only proves the form; what is kept is the body as sent, replacing the
        // one before.
        u->appInfo = req.body;
        Text(res, "1");
    });

    RegisterGameRoutes();
    RegisterAdsRoutes();
    RegisterAccountRoutes();
}


namespace {

// Bars separate the fields of the players' lines, so they are dropped from the texts.
std::string Clean(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '|'), s.end());
    return s;
}

// A property of another type reads as empty text, so a number stored under "name" does not make
// the listing throw.
std::string PropertyText(const Properties& properties, const char* key) {
    const auto* v = properties.Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

engine::Json EventJson(const RankingEventSpec& e) {
    engine::Json j = engine::Json::object();
    j["id"] = e.id;
    j["scoreType"] = e.scoreType;
    // triggerPoint and eventName belong to type 2; for type 1 the keys are left out altogether,
    // not sent empty.
    if (e.rankingType == 2) j["triggerPoint"] = e.triggerPoint;
    j["eventType"] = e.eventType;
    j["endTime"] = e.endTime;
    j["endClaimTime"] = e.endClaimTime;
    j["milestones"] = e.milestones;
    if (e.rankingType == 2) j["eventName"] = e.eventName;
    j["rewards"] = engine::ToJson(e.rewards);
    return j;
}

// The reward whose "from|to" range holds the place, else empty.
std::string RewardFor(const RankingEventSpec& e, int top) {
    // Both ends of a range count: "1|3" covers places 1, 2 and 3, so place 4 goes on to the next
    // entry. The first match wins, and an entry without a bar or with something other than numbers
    // is passed over.
    for (const auto& r : e.rewards) {
        auto bar = r.topRange.find('|');
        if (bar == std::string::npos) continue;
        auto from = ParseInt(r.topRange.substr(0, bar)), to = ParseInt(r.topRange.substr(bar + 1));
        if (from && to && top >= *from && top <= *to) return r.reward;
    }
    return {};
}

}  // namespace

// The two helper lambdas are copied into the handlers, which run long after this method has
// returned. They capture only this, so the copies stay usable as long as the Backend lives.
void Backend::RegisterGameRoutes() {
    // Players of one event, best first: "userId|userName|avatar|score", with a fifth field for the
    // asking player. Called with mutex_ held.
    auto standings = [this](const std::string& eventId, const User* self, int* selfTop) {
        std::vector<const User*> players;
        for (const auto& [k, u] : impl_->users)
            if (u.rankingScores.count(eventId)) players.push_back(&u);
        // A stable sort leaves equal scores in the order of the user map, so repeated requests
        // list them alike. Each still gets a place of its own.
        std::stable_sort(players.begin(), players.end(), [&](const User* a, const User* b) {
            return a->rankingScores.at(eventId) > b->rankingScores.at(eventId);
        });
        engine::Json lines = engine::Json::array();
        for (std::size_t i = 0; i < players.size(); ++i) {
            const User& x = *players[i];
            // Set before the cut at 50 lines, so a player in place 73 still learns the place
            // although no line is sent for it. Places count from 1.
            if (&x == self && selfTop) *selfTop = static_cast<int>(i) + 1;
            if (i >= 50) continue;
            std::string line = Clean(x.userId) + "|" + Clean(PropertyText(x.properties, "name")) + "|" +
                               Clean(PropertyText(x.properties, "avatar")) + "|" + std::to_string(x.rankingScores.at(eventId));
            if (&x == self) line += "|1";
            lines.push_back(line);
        }
        return lines;
    };
    // The result points into the catalog, which SetCatalog replaces, so it may be used only while
    // mutex_ is held.
    auto findEvent = [this](const std::string& id, int type) -> const RankingEventSpec* {
        for (const auto& e : impl_->catalog.rankingEvents)
            if (e.id == id && e.rankingType == type) return &e;
        return nullptr;
    };

    Route("GET", "/api/sdk/ranking/events", true, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto type = RankingType(req);
        if (!type) return Fail(res, 400, "rankingType must be 1 or 2");
        std::lock_guard lock(mutex_);
        if (*type == 2) {
            const auto trigger = req.get_param_value("triggerPoint");
            if (trigger.empty()) return Fail(res, 400, "triggerPoint is required");
            // For type 2 the first match in catalog order is sent as a single object, whereas type
            // 1 below gets a list.
            for (const auto& e : impl_->catalog.rankingEvents)
                if (e.rankingType == 2 && !e.finished && e.triggerPoint == trigger) return JsonReply(res, EventJson(e));
            return Text(res, "");  // no progress event for this trigger
        }
        auto rating = ParseNumber(req.get_param_value("ratingPoint"));
        if (!rating) return Fail(res, 400, "ratingPoint must be a number");
        engine::Json list = engine::Json::array();
        // The minimum itself is enough: a rating of 50 gets events asking for 50 or less.
        for (const auto& e : impl_->catalog.rankingEvents)
            if (e.rankingType == 1 && !e.finished && *rating >= e.minRatingPoint) list.push_back(EventJson(e));
        JsonReply(res, list);
    });
    Route("POST", "/api/sdk/ranking/updatescore", true, [this, findEvent](const httplib::Request& req, httplib::Response& res, User* u) {
        auto j = JsonBody(req);
        // An empty optional also differs from 2, so a missing or malformed rankingType ends here
        // as well.
        if (RankingType(req) != 2) return Fail(res, 400, "rankingType must be 2");
        if (!j || !j->is_object() || !j->contains("eventId") || !(*j)["eventId"].is_string() || !j->contains("score") ||
            !(*j)["score"].is_number_integer())
            return Fail(res, 400, "Body must hold eventId and score");
        std::lock_guard lock(mutex_);
        const auto id = (*j)["eventId"].get<std::string>();
        const auto* e = findEvent(id, 2);
        if (!e || e->finished) return Fail(res, 404, "No running progress event " + id);
        // The new score replaces the old one, even when it is lower. The first score is also what
        // enters the player in the event.
        u->rankingScores[id] = (*j)["score"].get<std::int32_t>();
        Text(res, "1");
    });
    Route("GET", "/api/sdk/ranking/finishes", true, [this, standings](const httplib::Request& req, httplib::Response& res, User* u) {
        auto type = RankingType(req);
        if (!type) return Fail(res, 400, "rankingType must be 1 or 2");
        std::lock_guard lock(mutex_);
        engine::Json list = engine::Json::array();
        for (const auto& e : impl_->catalog.rankingEvents) {
            // The score test also guarantees that standings meets this player and sets top to 1 or
            // more before RewardFor uses it.
            if (e.rankingType != *type || !e.finished || !u->rankingScores.count(e.id)) continue;
            int top = 0;
            auto lines = standings(e.id, u, &top);
            engine::Json f = engine::Json::object();
            f["id"] = e.id;
            f["top"] = top;
            f["reward"] = RewardFor(e, top);
            f["milestones"] = e.milestones;
            f["topPlayerRawDatas"] = lines;
            list.push_back(f);
        }
        JsonReply(res, list);
    });
    Route("GET", R"(/api/sdk/ranking/claim/(.+))", true, [this, findEvent](const httplib::Request& req, httplib::Response& res, User* u) {
        auto type = RankingType(req);
        if (!type) return Fail(res, 400, "rankingType must be 1 or 2");
        const std::string id = req.matches[1];
        std::lock_guard lock(mutex_);
        // The insert comes last in the test below, so a claim is marked only when the other
        // conditions hold. Its result is false for an id already claimed, and a repeat therefore
        // answers "0".
        const auto* e = findEvent(id, *type);
        // Only a finished event the player scored in, once.
        if (!e || !e->finished || !u->rankingScores.count(id) || !u->claimedEvents.insert(id).second) return Text(res, "0");
        Text(res, "1");
    });
    Route("POST", R"(/api/sdk/ranking/leaderboard/(.+))", true, [this, findEvent, standings](const httplib::Request& req, httplib::Response& res, User* u) {
        if (RankingType(req) != 1) return Fail(res, 400, "rankingType must be 1");
        auto score = ParseInt(req.get_param_value("score"));
        // Checked while still 64 bits wide, so that the cast below cannot change the value.
        if (!score || *score < INT32_MIN || *score > INT32_MAX) return Fail(res, 400, "score must be a 32-bit integer");
        const std::string id = req.matches[1];
        std::lock_guard lock(mutex_);
        const auto* e = findEvent(id, 1);
        if (!e || e->finished) return Fail(res, 404, "No running timeline event " + id);
        // Stored before the standings are built, so the reply already ranks the new score. The
        // caller's line is told by its fifth field, and no separate place is asked for.
        u->rankingScores[id] = static_cast<std::int32_t>(*score);
        JsonReply(res, standings(id, u, nullptr));
    });
    Route("GET", "/api/leaderboard/global", true, [this](const httplib::Request&, httplib::Response& res, User* u) {
        std::lock_guard lock(mutex_);
        std::vector<const User*> all;
        // Only players of the same app are compared. Those who never sent a score take part with
        // 0.
        for (const auto& [k, other] : impl_->users)
            if (other.appId == u->appId) all.push_back(&other);
        std::stable_sort(all.begin(), all.end(), [](const User* a, const User* b) { return a->leaderboardScore > b->leaderboardScore; });
        engine::Json lines = engine::Json::array();
        int rank = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const User& x = *all[i];
            // Taken before the cut at 100 lines, so the rank is right for players further down as
            // well.
            if (&x == u) rank = static_cast<int>(i) + 1;
            if (i >= 100) continue;
            // The country code fills the first two fields, just as it serves for both countryCode
            // and countryName below. Here the caller's own line ends in "|0", while the event
            // standings use "|1".
            std::string line = Clean(x.countryCode) + "|" + Clean(x.countryCode) + "|" + Clean(x.userId) + "|" +
                               Clean(PropertyText(x.properties, "name")) + "|" + Clean(PropertyText(x.properties, "avatar")) +
                               "|" + std::to_string(x.leaderboardScore);
            if (&x == u) line += "|0";
            lines.push_back(line);
        }
        engine::Json j = engine::Json::object();
        j["username"] = PropertyText(u->properties, "name");
        j["avatar"] = PropertyText(u->properties, "avatar");
        j["countryCode"] = u->countryCode;
        j["countryName"] = u->countryCode;
        j["score"] = u->leaderboardScore;
        j["rank"] = rank;
        j["limit"] = 100;
        j["leaderboard"] = lines;
        JsonReply(res, j);
    });
    Route("POST", "/api/leaderboard/update", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        auto j = JsonBody(req);
        if (!j || !j->is_object() || !j->contains("score") || !(*j)["score"].is_number_integer())
            return Fail(res, 400, "Body must hold an integer score");
        std::lock_guard lock(mutex_);
        // Replaces the score whether it is higher or lower.
        u->leaderboardScore = (*j)["score"].get<std::int64_t>();
        Text(res, "1");
    });
}

void Backend::RegisterAdsRoutes() {
    Route("GET", "/api/ads/config", true, [this](const httplib::Request&, httplib::Response& res, User*) {
        std::lock_guard lock(mutex_);
        engine::Json j = engine::Json::object();
        j["fileLimitCount"] = impl_->catalog.fileLimitCount;
        j["enableFirstRequestAds"] = impl_->catalog.enableFirstRequestAds;
        JsonReply(res, j);
    });
    Route("GET", "/api/ads/load", true, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto type = ParseInt(req.get_param_value("type"));
        if (!type) return Fail(res, 400, "type must be a slot number");
        std::lock_guard lock(mutex_);
        // The first campaign with at least one ad for the slot is sent, with its matching ads
        // only; later campaigns are not looked at.
        for (const auto& c : impl_->catalog.campaigns) {
            engine::Json items = engine::Json::array();
            // Copied on purpose: the url may be made absolute below, and the catalog must keep the
            // short form.
            for (auto item : c.ads) {
                if (item.type != *type) continue;
                // A url starting with "/" is a path on this server, so "/media/a.png" gets the
                // server's own scheme, host and port put in front.
                if (StartsWith(item.url, "/")) item.url = BaseUrl() + item.url;
                items.push_back(engine::ToJson(item));
            }
            if (items.empty()) continue;
            engine::Json j = engine::Json::object();
            j["id"] = c.id;
            j["ads"] = items;
            return JsonReply(res, j);
        }
        Text(res, "");  // no campaign for this slot
    });
    Route("POST", "/api/ads/interact", true, [this](const httplib::Request& req, httplib::Response& res, User* u) {
        auto j = JsonBody(req);
        // Tested left to right, so each field is read only after its presence and type are known.
        if (!j || !j->is_object() || !j->contains("campId") || !(*j)["campId"].is_string() || !j->contains("act") ||
            !(*j)["act"].is_number_integer() || !j->contains("type") || !(*j)["type"].is_number_integer())
            return Fail(res, 400, "Body must be a JSON interaction record");
        const int act = (*j)["act"].get<int>(), type = (*j)["type"].get<int>();
        if (act != 1 && act != 2) return Fail(res, 400, "act must be 1 (show) or 2 (click)");
        if (type < 1 || type > 7) return Fail(res, 400, "type must be a slot number 1..7");
        std::lock_guard lock(mutex_);
        KeepLatest(impl_->adActions, options_.maxKeptRecords);
        impl_->adActions.push_back({u->userId, (*j)["campId"].get<std::string>(), act, type});
        Text(res, "1");
    });
    Route("GET", "/api/ads/getAdSource", true, [this](const httplib::Request& req, httplib::Response& res, User*) {
        auto type = ParseInt(req.get_param_value("type"));
        if (!type) return Fail(res, 400, "type must be a slot number");
        std::lock_guard lock(mutex_);
        // The sources are keyed by the number as text. Writing the parsed number out again makes
        // "07" find the entry "7". A slot without an entry answers 1.
        auto it = impl_->catalog.adSources.find(std::to_string(*type));
        Text(res, std::to_string(it == impl_->catalog.adSources.end() ? 1 : it->second));
    });
    // Media of the campaigns: plain file names in the data folder's "media" folder.
    Route("GET", R"(/media/([^/]+))", false, [this](const httplib::Request& req, httplib::Response& res, User*) {
        const std::string name = req.matches[1];
        // The name is joined to a folder path below. It may hold no separator, and refusing a
        // leading dot rules out ".." as well as hidden files. A refused name gets the same 404 as
        // a missing file.
        bool plain = !name.empty() && name[0] != '.';
        for (unsigned char c : name)
            if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') plain = false;
        if (!plain) return Fail(res, 404, "Not found");
        std::optional<std::string> bytes;
        {
            std::lock_guard lock(mutex_);
            if (auto it = impl_->media.find(name); it != impl_->media.end()) bytes = it->second;
        }
        // Media added in memory comes first and hides a file of the same name. The file is read
        // after the lock is released, so a large one does not hold up other requests.
        if (!bytes && options_.dataDir) bytes = engine::Files::ReadAll(*options_.dataDir / "media" / name);
        if (!bytes) return Fail(res, 404, "Not found");
        const auto dot = name.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
        // The ending is compared in lower case only, so "a.PNG" goes out as
        // application/octet-stream.
        const char* type = ext == "png" ? "image/png" : (ext == "jpg" || ext == "jpeg") ? "image/jpeg"
                                                      : ext == "mp4" ? "video/mp4"
                                                      : ext == "jvf" ? "video/x-jambry-frames" : "application/octet-stream";
        res.status = 200;
        res.set_content(std::move(*bytes), type);
    });

    // ---- cross-promotion campaign server
    auto send = [](httplib::Response& res, const CampaignService::Reply& r) {
        res.status = r.status;
        res.set_content(r.body, r.contentType);
    };
    Route("GET", "/api/camp/get", false, [this, send](const httplib::Request& req, httplib::Response& res, User*) {
        send(res, impl_->campaigns->List(req.get_param_value("appId"), BaseUrl()));
    });
    Route("GET", R"(/camp/media/([^/]+))", false, [this, send](const httplib::Request& req, httplib::Response& res, User*) {
        send(res, impl_->campaigns->Media(req.matches[1]));
    });
    Route("POST", "/api/camp/update", false, [this, send](const httplib::Request& req, httplib::Response& res, User*) {
        send(res, impl_->campaigns->Report(req.body));
    });
}

// These routes use the account service's own sessions, not those of the SDK login. They are
// therefore registered without the token check, and the expiredToken fault does not touch them.
// The handlers do not take mutex_, because the service locks itself and then asks NowTicks for the
// time.
void Backend::RegisterAccountRoutes() {
    auto send = [](httplib::Response& res, const AccountService::Reply& r) {
        res.status = r.status;
        res.set_content(r.body, kJson);
    };
    Route("POST", "/api/account/guest", false, [this, send](const httplib::Request& req, httplib::Response& res, User*) {
        send(res, impl_->accounts->SignInGuest(req.body));
    });
    Route("POST", "/api/account/social/authorize", false,
          [this, send](const httplib::Request& req, httplib::Response& res, User*) {
              send(res, impl_->accounts->AuthorizeSocial(req.body));
          });
    Route("POST", "/api/account/social", false, [this, send](const httplib::Request& req, httplib::Response& res, User*) {
        send(res, impl_->accounts->SignInSocial(req.body));
    });
    // The record store: the session's uid only.
    auto session = [this](const httplib::Request& req) -> std::optional<std::string> {
        auto auth = Header(req, "Authorization");
        constexpr std::string_view kBearer = "Bearer ";
        if (!auth || !StartsWith(*auth, kBearer)) return std::nullopt;
        return impl_->accounts->UidOf(auth->substr(kBearer.size()));
    };
    // The pattern also matches an empty uid, so that case reaches the service and gets its 400
    // instead of the 404 for unknown paths.
    Route("GET", R"(/api/records/([^/]*))", false,
          [this, send, session](const httplib::Request& req, httplib::Response& res, User*) {
              auto uid = session(req);
              if (!uid) return Fail(res, 401, "Unauthorized");
              send(res, impl_->accounts->ReadRecord(*uid, req.matches[1]));
          });
    Route("POST", R"(/api/records/([^/]*))", false,
          [this, send, session](const httplib::Request& req, httplib::Response& res, User*) {
              auto uid = session(req);
              if (!uid) return Fail(res, 401, "Unauthorized");
              send(res, impl_->accounts->WriteRecord(*uid, req.matches[1], req.body));
          });
    // A uid part cannot contain a slash, so the route above does not match a path ending in
    // "/delete".
    Route("POST", R"(/api/records/([^/]*)/delete)", false,
          [this, send, session](const httplib::Request& req, httplib::Response& res, User*) {
              auto uid = session(req);
              if (!uid) return Fail(res, 401, "Unauthorized");
              send(res, impl_->accounts->DeleteRecord(*uid, req.matches[1]));
          });
}

namespace {

// Uses the keys and value forms that FaultsFromJson takes: maintenance is false, true or a text,
// and an errorStatus of 0 means off.
engine::Json FaultsToJson(const FaultSwitches::State& f) {
    engine::Json j = engine::Json::object();
    j["expiredToken"] = f.expiredToken;
    if (!f.maintenance) j["maintenance"] = false;
    else if (*f.maintenance) j["maintenance"] = **f.maintenance;
    else j["maintenance"] = true;
    j["errorStatus"] = f.errorStatus.value_or(0);
    j["errorMessage"] = f.errorMessage ? engine::Json(*f.errorMessage) : engine::Json(nullptr);
    j["undecodableBody"] = f.undecodableBody;
    j["delayMs"] = f.delay.count();
    j["closeConnection"] = f.closeConnection;
    j["pathPrefix"] = f.pathPrefix;
    return j;
}

// Keys left out are off; a key of the wrong kind refuses the whole change.
std::optional<FaultSwitches::State> FaultsFromJson(const engine::Json& j, std::string& error) {
    // Starts fresh and not from the present switches, so posts do not add up: a post with delayMs
    // followed by one with expiredToken leaves only the second fault on.
    FaultSwitches::State f;
    if (!j.is_object()) {
        error = "Body must be a JSON object of fault switches";
        return std::nullopt;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& k = it.key();
        const auto& v = it.value();
        // Each branch tests name and type together. A known name with a value of the wrong type
        // falls through to the last branch and is reported just like an unknown name.
        if (k == "expiredToken" && v.is_boolean()) f.expiredToken = v.get<bool>();
        else if (k == "maintenance" && v.is_boolean()) {
            if (v.get<bool>()) f.maintenance = std::optional<std::string>();
        } else if (k == "maintenance" && v.is_string()) f.maintenance = std::optional<std::string>(v.get<std::string>());
        else if (k == "errorStatus" && v.is_number_integer() && (v.get<int>() == 0 || (v.get<int>() >= 400 && v.get<int>() <= 999))) {
            // A 0 is accepted but leaves the switch empty, which matches how FaultsToJson writes
            // it.
            if (v.get<int>() != 0) f.errorStatus = v.get<int>();
        } else if (k == "errorMessage" && (v.is_string() || v.is_null())) {
            if (v.is_string()) f.errorMessage = v.get<std::string>();
        } else if (k == "undecodableBody" && v.is_boolean()) f.undecodableBody = v.get<bool>();
        else if (k == "delayMs" && v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 600000)
            f.delay = std::chrono::milliseconds(v.get<std::int64_t>());
        else if (k == "closeConnection" && v.is_boolean()) f.closeConnection = v.get<bool>();
        else if (k == "pathPrefix" && v.is_string()) f.pathPrefix = v.get<std::string>();
        else {
            error = "Bad fault switch: " + k;
            return std::nullopt;
        }
    }
    return f;
}

}  // namespace

void Backend::RegisterAdminRoutes() {
    // Outside the services: no faults apply here, and only the machine itself may use it.
    auto guard = [](const httplib::Request& req, httplib::Response& res) {
        // These routes bypass Serve, so the mark for the error handler is set here.
        servedByRoute = true;
        if (IsLoopback(req.remote_addr)) return true;
        Fail(res, 403, "The admin path answers only on loopback");
        return false;
    };
    server_->Get("/admin/faults", [this, guard](const httplib::Request& req, httplib::Response& res) {
        if (guard(req, res)) JsonReply(res, FaultsToJson(faults_.Get()));
    });
    server_->Post("/admin/faults", [this, guard](const httplib::Request& req, httplib::Response& res) {
        if (!guard(req, res)) return;
        auto j = JsonBody(req);
        // Used when the body is not JSON at all; FaultsFromJson puts in its own text for the other
        // refusals.
        std::string error = "Body must be a JSON object of fault switches";
        auto state = j ? FaultsFromJson(*j, error) : std::nullopt;
        if (!state) return Fail(res, 400, error);
        // Reached only when the whole body was understood, so a refused change leaves the present
        // switches as they are.
        faults_.Set(*state);
        JsonReply(res, FaultsToJson(*state));
    });
}

std::vector<std::string> Backend::CampaignReports() const { return impl_->campaigns->Reports(); }

}  // namespace jambry::backend
