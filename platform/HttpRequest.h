#pragma once
// A polled HTTP request: Send() starts it on the Background pool; the frame loop (or a routine
// with engine::WaitUntil) checks isDone() and then reads response(). See Http.h.
//
// HttpRequest is a cheap handle: copies share the same request. Dropping every handle while the
// request runs is safe; the result is then discarded.
#include "platform/Http.h"

#include <memory>

namespace platform {

class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(HttpRequestData data);

    const HttpRequestData& data() const;
    // Starts the request. A second call, or a call on a default-made handle, does nothing and
    // returns false.
    bool Send();
    bool isSent() const;
    // True once the response (or the failure) is in. Thread-safe.
    bool isDone() const;
    // The response; valid only when isDone() (an empty response with HttpError::Other before).
    const HttpResponse& response() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
