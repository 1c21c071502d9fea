/*
 * Fetches http and https addresses with libcurl, either blocking the caller (Perform) or on a
 * background thread with the answer handed back through a callback (Send). Both first ask the
 * device whether it is reachable, then go through Transfer, which sets up one curl handle,
 * collects body and headers under size limits and turns the outcome into an HttpResponse. Each
 * transfer runs in a multi handle of its own, registered in a shared, mutex-guarded list so that
 * AbandonAll can wake and stop it from another thread. Once abandoned, new transfers are turned
 * away until Reopen is called.
 */
#include "platform/Http.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/Device.h"
#include "platform/Services.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// curl_global_init is not thread-safe with itself; once for the process is enough.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The casts matter because std::tolower is undefined for a negative char, which a byte above 127
// may be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // curl hands over header lines with their line ending, so "\r\n" is cut here along with the
    // blanks.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A header name or value must not smuggle a line break into the request.
bool CleanHeaderText(std::string_view s) {
    // A NUL is refused too, as the header line goes to curl as a C string and would end there.
    return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

struct BodySink {
    std::string* body;
    std::size_t limit;  // 0: none
    bool over = false;
};

// Appends one chunk, or returns 0 to make curl stop when the chunk would pass the limit. With a
// limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 does not. The std::min keeps
// the unsigned subtraction from wrapping.
size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    if (sink->limit > 0 && size * n > sink->limit - std::min(sink->limit, sink->body->size())) {
        sink->over = true;
        return 0;  // stops the transfer
    }
    sink->body->append(data, size * n);
    return size * n;
}

struct HeaderSink {
    HttpHeaders* headers;
    std::size_t bytes = 0;  // of the current response's header lines
    bool over = false;
};

// curl calls this once per header line. Lines without a colon, such as the blank one that ends the
// headers, count towards the limit but are not stored; repeated names are kept as separate
// entries.
size_t WriteHeader(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<HeaderSink*>(user);
    auto* headers = sink->headers;
    std::string_view line(data, size * n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an earlier response (redirect, 100 Continue) is replaced.
        headers->clear();
        // The limit applies to each response on its own, so a chain of redirects does not add up
        // to an overflow.
        sink->bytes = 0;
        return size * n;
    }
    sink->bytes += line.size();
    if (sink->bytes > HttpRequestData::kMaxHeaderBytes) {
        sink->over = true;
        return 0;  // stops the transfer
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        headers->emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return size * n;
}

// Only failures a caller may want to tell apart get their own value; the rest, TLS errors among
// them, are Other, with the detail in the message.
HttpError MapError(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::NoNetwork;
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        default:
            return HttpError::Other;
    }
}

const char* MethodName(HttpMethod m) { return m == HttpMethod::Post ? "POST" : "GET"; }

// Logs the failure and builds the response for it. logUrl, when set, stands in for the real
// address, and either one passes through LoggableUrl first.
HttpResponse Fail(const HttpRequestData& request, HttpError error, std::string message) {
    engine::Log::Warning("HTTP {} {} failed: {} ({})", MethodName(request.method),
                         LoggableUrl(request.logUrl.empty() ? request.url : request.logUrl),
                         HttpErrorName(error), message);
    HttpResponse r;
    r.error = error;
    r.errorMessage = std::move(message);
    return r;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// The longest a name look-up plus the connection may take, whatever the request's own time-out: a
// name server that does not answer must not hold a request (or the quit waiting for it) for long.
constexpr long kLookupAndConnectMs = 10000;

// The transfers in flight, so that Http::AbandonAll can wake and stop them. Shared, so that a
// transfer still running while the process ends keeps it alive.
struct Flights {
    // Guards both fields below; a transfer holds it only briefly, never while waiting on the
    // network.
    std::mutex mu;
    std::vector<CURLM*> running;
    bool abandoning = false;
};

std::shared_ptr<Flights> InFlight() {
    static const std::shared_ptr<Flights> flights = std::make_shared<Flights>();
    return flights;
}

// curl_easy_perform in a multi handle of the transfer's own, which AbandonAll can wake. abandoned
// tells the transfer was stopped (or never begun) because the app is quitting.
CURLcode PerformAbandonable(CURL* c, bool& abandoned) {
    abandoned = false;
    const auto flights = InFlight();
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi) return CURLE_OUT_OF_MEMORY;
    CURLM* m = multi.get();
    {
        std::lock_guard lock(flights->mu);
        // Checked under the same lock as the registration, so a transfer either sees the flag here
        // or is already in the list when AbandonAll walks it.
        if (flights->abandoning) {
            abandoned = true;
            return CURLE_ABORTED_BY_CALLBACK;
        }
        flights->running.push_back(m);
    }
    CURLcode result = CURLE_OK;
    if (curl_multi_add_handle(m, c) != CURLM_OK) result = CURLE_OUT_OF_MEMORY;
    for (bool going = result == CURLE_OK; going;) {
        int running = 0;
        if (curl_multi_perform(m, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int left = 0;
            // The transfer's own result arrives as a message; a successful curl_multi_perform says
            // only that the multi handle worked.
            while (CURLMsg* msg = curl_multi_info_read(m, &left))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            break;
        }
        {
            std::lock_guard lock(flights->mu);
            if (flights->abandoning) {
                abandoned = true;
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
        }
        // Sleeps until there is network activity, a wake-up from AbandonAll, or one second has
        // passed; the flag is then seen on the next round.
        curl_multi_poll(m, nullptr, 0, 1000, nullptr);
    }
    {
        // Must come before the multi handle is freed at the end of this function, or AbandonAll
        // could wake a handle that no longer exists.
        std::lock_guard lock(flights->mu);
        std::erase(flights->running, m);
    }
    // The easy handle belongs to the caller, who still reads the status from it, so it is detached
    // here and not cleaned up.
    curl_multi_remove_handle(m, c);
    return result;
}
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::string LoggableUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    auto scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        auto hostStart = scheme + 3;
        auto at = url.find('@', hostStart);
        auto slash = url.find('/', hostStart);
        if (at != std::string_view::npos && (slash == std::string_view::npos || at < slash))
            return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
    }
    return std::string(url);
}

// Looks at the scheme alone, in either case; what follows "://" is left for curl to judge.
bool IsWebAddress(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    auto scheme = url.substr(0, colon);
    return EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https");
}

const char* HttpErrorName(HttpError e) {
    switch (e) {
        case HttpError::None: return "none";
        case HttpError::NoNetwork: return "no network";
        case HttpError::Connect: return "connect failed";
        case HttpError::Timeout: return "time-out";
        case HttpError::Other: return "other";
    }
    return "other";
}

// Returns a copy of the first match; later headers of the same name are not looked at.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [k, v] : headers)
        if (EqualsNoCase(k, name)) return v;
    return std::nullopt;
}

HttpRequestData HttpRequestData::Get(std::string url, HttpHeaders headers, double timeoutSeconds) {
    HttpRequestData d;
    d.method = HttpMethod::Get;
    d.url = std::move(url);
    d.headers = std::move(headers);
    d.timeoutSeconds = timeoutSeconds;
    return d;
}

HttpRequestData HttpRequestData::Post(std::string url, std::string body, HttpHeaders headers, double timeoutSeconds) {
    HttpRequestData d;
    d.method = HttpMethod::Post;
    d.url = std::move(url);
    d.body = std::move(body);
    d.headers = std::move(headers);
    d.timeoutSeconds = timeoutSeconds;
    return d;
}

std::optional<HttpResponse> Http::RefuseWhenOffline(const HttpRequestData& request) {
    if (Services::device().isReachable()) return std::nullopt;
    return Fail(request, HttpError::NoNetwork, "the device is offline");
}

// Blocks the calling thread until the transfer ends or is abandoned.
HttpResponse Http::Perform(const HttpRequestData& request) {
    if (auto refused = RefuseWhenOffline(request)) return std::move(*refused);
    return Transfer(request);
}

// Does not ask about reachability; Perform and Send have done so before coming here.
HttpResponse Http::Transfer(const HttpRequestData& request) {
    if (!IsWebAddress(request.url)) return Fail(request, HttpError::Other, "only http and https addresses are fetched");

    GlobalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return Fail(request, HttpError::Other, "could not start a transfer");
    CURL* c = curl.get();

    std::unique_ptr<curl_slist, SlistDeleter> list;
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !CleanHeaderText(name) || !CleanHeaderText(value) || name.find(':') != std::string::npos)
            return Fail(request, HttpError::Other, "a request header holds a line break or a bad name");
        // "Name:" alone would remove curl's own header; "Name;" sends it with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The append returns the head of the list, or null with the old list untouched. Ownership
        // is released only after success, so an early return still frees the list and reset does
        // not free the nodes just extended.
        curl_slist* grown = curl_slist_append(list.get(), line.c_str());
        if (!grown) return Fail(request, HttpError::Other, "out of memory for headers");
        list.release();
        list.reset(grown);
    }

    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for time-outs, which is not thread-safe, and transfers run on
    // background threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);  // a look-up still running is left behind, not waited for
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A POST's redirect is its answer: following one would drop the body (see Http.h).
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.method == HttpMethod::Post ? 0L : 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    // The sinks, the error buffer and the response are locals that curl writes through by pointer,
    // so they must outlive the transfer below.
    BodySink sink{&response.body, request.maxBodyBytes};
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    if (request.maxBodyBytes > 0)  // refused early when the reply announces its length
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
    HeaderSink headerSink{&response.headers};
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &headerSink);
    if (request.timeoutSeconds > 0 && std::isfinite(request.timeoutSeconds)) {
        // Kept between 1 and 2000000000 ms: curl reads 0 as no time-out, and the upper end fits a
        // 32-bit long. A request of 15 seconds gives 15000 ms in all, of which at most 10000 may
        // go on connecting.
        long ms = static_cast<long>(std::max(1.0, std::min(request.timeoutSeconds * 1000.0, 2.0e9)));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min(ms, kLookupAndConnectMs));
    } else {
        // With no usable time-out the transfer may run on without end, but connecting is still
        // bounded.
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kLookupAndConnectMs);
    }
    if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The size is given outright, so a body may hold NUL bytes. curl does not copy the body;
        // it reads it from the request, which must stay unchanged until the transfer ends.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }

    bool abandoned = false;
    CURLcode code = PerformAbandonable(c, abandoned);
    if (abandoned) {  // quitting: no log line, the log may be closing
        HttpResponse r;
        r.error = HttpError::Other;
        r.errorMessage = "abandoned: the app is quitting";
        return r;
    }
    // Tested before the general error, because a stopped write callback reaches curl's result as a
    // plain write error and would hide the reason. The second condition covers a length announced
    // in advance.
    if (sink.over || code == CURLE_FILESIZE_EXCEEDED) {
        HttpResponse r = Fail(request, HttpError::Other,
                              fmt::format("the response body is over {} bytes", request.maxBodyBytes));
        r.bodyTooLarge = true;
        return r;
    }
    if (headerSink.over)
        return Fail(request, HttpError::Other,
                    fmt::format("the response headers are over {} bytes", HttpRequestData::kMaxHeaderBytes));
    if (code != CURLE_OK) {
        // The buffer holds curl's detailed text, but may stay empty, and then the generic text for
        // the code is used.
        std::string message = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        return Fail(request, MapError(code), std::move(message));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A reply such as 404 or 500 is still a completed transfer: error stays None and the caller
    // must look at the status.
    response.status = status;
    return response;
}

// Returns without waiting for the transfers to end; the flag stays set, so later ones are refused
// as well.
void Http::AbandonAll() {
    const auto flights = InFlight();
    std::lock_guard lock(flights->mu);
    flights->abandoning = true;
    for (CURLM* m : flights->running) curl_multi_wakeup(m);
}

// Lets new transfers start again; one that has already seen the flag still ends as abandoned.
void Http::Reopen() {
    const auto flights = InFlight();
    std::lock_guard lock(flights->mu);
    flights->abandoning = false;
}

// The offline answer is posted rather than given directly, so done does not run inside Send in
// that case either.
void Http::Send(HttpRequestData request, std::function<void(HttpResponse)> done) {
    if (auto refused = RefuseWhenOffline(request)) {
        engine::MainThread::Post([r = std::move(*refused), done = std::move(done)]() mutable {
            if (done) done(std::move(r));
        });
        return;
    }
    auto result = std::make_shared<HttpResponse>();
    auto req = std::make_shared<HttpRequestData>(std::move(request));
    // The worker fills result and the second function then moves it out; sharing the pointer keeps
    // the response alive between the two.
    engine::Background::Run([req, result] { *result = Transfer(*req); },
                            [result, done = std::move(done)] {
                                if (done) done(std::move(*result));
                            });
}

}  // namespace platform
