#pragma once
// Routines: the game's timed step sequences, written as C++20 coroutines.
//
//   engine::Routine Blink(Ref<Image> img) { co_await WaitForSeconds(0.5f); ... }
//   host->StartRoutine(Blink(img));
//
// A routine runs synchronously up to its first wait, belongs to its host component and stops at its
// next wait when the host's object is deactivated or destroyed. Pass coroutine arguments by value.
//
// g++ 12 destroys a temporary that has a destructor twice when it is made inside a co_await
// expression (a lambda capturing a shared_ptr or a string, a std::string built for an argument of
// a plain function). Name such values before the co_await:
//   auto done = [req] { return req.isDone(); };
//   co_await WaitUntil(done);
// WaitUntil and WaitWhile refuse such temporaries at compile time.
#include "engine/SizePools.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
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

        // Frames come from the engine's size pools (see SizePools).
        static void* operator new(std::size_t n) { return SizePools::Take(n); }
        static void operator delete(void* p, std::size_t n) noexcept { SizePools::Give(p, n); }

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
enum class WaitKind : uint8_t { Frame, Scaled, Realtime, Until, While };

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, float seconds);
void SetPredicateWait(Routine::Handle h, WaitKind kind, std::function<bool()>&& pred);
}  // namespace detail

// The awaitables are small: they live in the awaiting routine's frame, and a frame that fits one
// cache line costs one line to resume.
struct NextFrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Frame, 0); }
    void await_resume() const noexcept {}
};

// A wait of some seconds (or of the next frame).
struct WaitBase {
    WaitKind kind = WaitKind::Frame;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetWait(h, kind, seconds); }
    void await_resume() const noexcept {}
};

// A wait on a condition; the condition moves to the routine's run when it suspends.
struct PredicateWait {
    WaitKind kind = WaitKind::Until;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SetPredicateWait(h, kind, std::move(pred)); }
    void await_resume() const noexcept {}
};

// Scaled seconds; held while the time scale is 0. Zero or less ends next frame.
inline WaitBase WaitForSeconds(float seconds) {
    return seconds <= 0 ? WaitBase{} : WaitBase{WaitKind::Scaled, seconds};
}
// Real seconds, whatever the time scale. Zero or less ends next frame.
inline WaitBase WaitForSecondsRealtime(float seconds) {
    return seconds <= 0 ? WaitBase{} : WaitBase{WaitKind::Realtime, seconds};
}
inline NextFrameWait NextFrame() { return {}; }
namespace detail {
PredicateWait MakeUntil(std::function<bool()> pred, bool until);
template <class F>
constexpr bool SafeAwaitArgument =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Checked once per frame from the next frame on.
template <class F>
PredicateWait WaitUntil(F&& pred) {
    static_assert(detail::SafeAwaitArgument<F>,
                  "name this predicate before the co_await (g++ 12 destroys such temporaries twice)");
    return detail::MakeUntil(std::function<bool()>(std::forward<F>(pred)), true);
}
template <class F>
PredicateWait WaitWhile(F&& pred) {
    static_assert(detail::SafeAwaitArgument<F>,
                  "name this predicate before the co_await (g++ 12 destroys such temporaries twice)");
    return detail::MakeUntil(std::function<bool()>(std::forward<F>(pred)), false);
}

}  // namespace engine
