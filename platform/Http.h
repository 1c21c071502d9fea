#pragma once
// The HTTP client over libcurl: GET and POST with headers, binary-safe bodies and a time-out.
//
// Three ways to use it:
//   - Http::Perform(request): blocking, on the calling thread (worker-thread code, tests).
//   - Http::Send(request, done): runs on the Background pool; done(response) runs on the main thread
//     (posted with engine::MainThread::Post, so it runs at the start of a later frame).
//   - HttpRequest (HttpRequest.h): a polled request; Send() once, then check isDone() each frame.
//     Inside an engine routine:
//         platform::HttpRequest req(data);
//         req.Send();
//         auto done = [req] { return req.isDone(); };  // named first, see below
//         co_await engine::WaitUntil(done);
//         const platform::HttpResponse& r = req.response();
//     g++ 12 destroys a temporary made inside a co_await expression twice when it holds a
//     capturing lambda (AddressSanitizer shows a use after free), so build the predicate as a
//     named local before the co_await.
//
// A name look-up and the connection together may take at most 10 s (less when the request's time-out
// is shorter), so a name server that does not answer fails the request with HttpError::Timeout.
// When the device reports no network (platform::Services::device().isReachable() is false), a
// request fails at once with HttpError::NoNetwork and never touches the network.
// Bodies go and come as they are: no Accept-Encoding is added and a Content-Encoding of the reply is
// not undone (a caller that asks for gzip decodes it).
// Only http:// and https:// addresses are fetched (redirects too); anything else fails with
// HttpError::Other. A GET follows redirects; a POST never does (a 301, 302 or 303 would resend it
// as a GET without its body, possibly to another host): its 3xx is the response, which ok() is not.
// Every reply has a body limit (maxBodyBytes) and its headers one of kMaxHeaderBytes. Bodies and header values are never logged; a failure is logged with the method,
// the address without its query string, and the error.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

enum class HttpError {
    None,        // a response arrived (any status code)
    NoNetwork,   // the device is offline, or the host name could not be resolved
    Connect,     // the server refused or could not be reached
    Timeout,     // the time-out elapsed before the response was complete
    Other,       // anything else (bad address, TLS failure, unsupported scheme, ...)
};

const char* HttpErrorName(HttpError e);

// The address as log lines may show it: no query string or fragment (they may carry tokens), no
// user info.
std::string LoggableUrl(std::string_view url);

// An http:// or https:// address (the scheme in any case): the only ones this client fetches.
bool IsWebAddress(std::string_view url);

// Name-value pairs in order; names compare case-insensitively in FindHeader.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value of the named header (case-insensitive), or nullopt.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequestData {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;              // sent with POST (binary-safe); ignored for GET
    double timeoutSeconds = 30.0;  // whole request; 0 or less: no time-out
    // The longest response body accepted; a longer one stops the transfer and the request fails
    // (HttpError::Other, HttpResponse::bodyTooLarge). Callers lower it to fit what they fetch.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // The address as log lines show it when set (a caller masks secrets in the path this way);
    // else LoggableUrl(url).
    std::string logUrl;
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{8} << 20;
    // The most header bytes a response may have; more fail the request (HttpError::Other).
    static constexpr std::size_t kMaxHeaderBytes = std::size_t{64} << 10;

    static HttpRequestData Get(std::string url, HttpHeaders headers = {}, double timeoutSeconds = 30.0);
    static HttpRequestData Post(std::string url, std::string body, HttpHeaders headers = {},
                                double timeoutSeconds = 30.0);
};

struct HttpResponse {
    long status = 0;  // HTTP status code; 0 when no response arrived (error != None)
    HttpHeaders headers;
    std::string body;
    HttpError error = HttpError::None;
    std::string errorMessage;  // empty when error == None
    bool bodyTooLarge = false;  // the body passed the request's maxBodyBytes

    // A response arrived with a 2xx status.
    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    std::optional<std::string> header(std::string_view name) const { return FindHeader(headers, name); }
};

class Http {
public:
    // Blocking. Thread-safe; callable from any thread.
    static HttpResponse Perform(const HttpRequestData& request);
    // Runs the request on the Background pool; done runs on the main thread afterwards.
    static void Send(HttpRequestData request, std::function<void(HttpResponse)> done);
    // Quitting: every transfer in flight stops at once, and every one begun until Reopen() fails at
    // once, with HttpError::Other ("abandoned") and no log line. What the app must keep (queued
    // events) is in files before it is sent, so nothing is lost. Thread-safe.
    static void AbandonAll();
    static void Reopen();  // transfers go out again (tests; the app quits after AbandonAll)

private:
    friend class HttpRequest;
    // The failure response when the device is offline (checked on the calling thread).
    static std::optional<HttpResponse> RefuseWhenOffline(const HttpRequestData& request);
    // The transfer itself, without the reachability check.
    static HttpResponse Transfer(const HttpRequestData& request);
};

}  // namespace platform
