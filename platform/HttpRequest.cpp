/*
 * Runs one HTTP transfer on the worker pool and lets its starter poll for the outcome. Copies of a
 * handle point at one shared State, which the worker holds too. The worker writes the response and
 * then sets done, so a reader that sees done can read the response without a lock.
 */
#include "platform/HttpRequest.h"

#include "engine/MainThread.h"

#include <atomic>

namespace platform {

struct HttpRequest::State {
    HttpRequestData data;
    HttpResponse response;
    bool sent = false;
    // Set (release) by the worker after response is written; read (acquire) by isDone().
    std::atomic<bool> done{false};
};

namespace {
const HttpRequestData& EmptyData() {
    static const HttpRequestData d;
    return d;
}
const HttpResponse& NotDone() {
    static const HttpResponse r = [] {
        HttpResponse x;
        x.error = HttpError::Other;
        x.errorMessage = "the request has not finished";
        return x;
    }();
    return r;
}
}  // namespace

HttpRequest::HttpRequest(HttpRequestData data) : state_(std::make_shared<State>()) {
    state_->data = std::move(data);
}

const HttpRequestData& HttpRequest::data() const { return state_ ? state_->data : EmptyData(); }

bool HttpRequest::Send() {
    if (!state_ || state_->sent) return false;
    // Set before the offline check, so a refused request counts as sent and can't be started
    // again.
    state_->sent = true;
    if (auto refused = Http::RefuseWhenOffline(state_->data)) {
        state_->response = std::move(*refused);
        state_->done.store(true, std::memory_order_release);
        return true;
    }
    // The job captures the State, not this, so data and response outlive the handles.
    auto s = state_;
    engine::Background::Run([s] {
        s->response = Http::Transfer(s->data);
        s->done.store(true, std::memory_order_release);
    });
    return true;
}

bool HttpRequest::isSent() const { return state_ && state_->sent; }

bool HttpRequest::isDone() const { return state_ && state_->done.load(std::memory_order_acquire); }

// Before done is set the worker may still be writing state_->response, so a fixed placeholder is
// returned.
const HttpResponse& HttpRequest::response() const { return isDone() ? state_->response : NotDone(); }

}  // namespace platform
