#pragma once
// Routines: the game's timed step sequences, written as C++20 coroutines.
//
//   engine::Routine Blink(Ref<Image> img) { co_await WaitForSeconds(0.5f); ... }
//   host->StartRoutine(Blink(img));
//
// A routine runs synchronously up to its first wait, belongs to its host component and stops at its
// next wait when the host's object is deactivated or destroyed. Pass coroutine arguments by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using RoutineHandle = uint64_t;

struct RoutineRun;  // scheduler state of one started routine (engine internal)

class Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting another routine runs it at once, nested in the caller's run.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() && { return Awaiter{h_}; }

private:
    Handle h_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, Scaled, Realtime, Until, While } kind = Kind::Frame;
    long long frame = 0;  // set frame; the wait is over in a later frame
    double until = 0;     // time() or unscaledTime() to reach
    std::function<bool()> pred;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait w);
}

// Base of the wait awaitables.
struct WaitBase {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, std::move(w)); }
    void await_resume() const noexcept {}
};

// Scaled seconds; held while the time scale is 0. Zero or less ends next frame.
WaitBase WaitForSeconds(float seconds);
// Real seconds, whatever the time scale. Zero or less ends next frame.
WaitBase WaitForSecondsRealtime(float seconds);
WaitBase NextFrame();
// Checked once per frame from the next frame on.
WaitBase WaitUntil(std::function<bool()> pred);
WaitBase WaitWhile(std::function<bool()> pred);

}  // namespace engine
