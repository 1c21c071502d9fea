#include "engine/Routine.h"

#include "engine/RoutineRun.h"
#include "engine/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.run) p.run->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.run = parent.promise().run;
    cp.continuation = parent;
    if (cp.run) cp.run->leaf = child;
    return child;
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait w) {
    auto* run = h.promise().run;
    if (!run) return;
    auto& t = World::Current().time();
    w.frame = t.frameCount;
    if (w.kind == RoutineWait::Kind::Scaled) w.until += t.time;
    if (w.kind == RoutineWait::Kind::Realtime) w.until += t.unscaledTime;
    run->wait = std::move(w);
    run->leaf = h;
}
}  // namespace detail

namespace {
WaitBase Make(RoutineWait::Kind k, double seconds = 0, std::function<bool()> pred = {}) {
    WaitBase b;
    b.w.kind = k;
    b.w.until = seconds;
    b.w.pred = std::move(pred);
    return b;
}
}  // namespace

WaitBase WaitForSeconds(float seconds) {
    return seconds <= 0 ? Make(RoutineWait::Kind::Frame) : Make(RoutineWait::Kind::Scaled, seconds);
}
WaitBase WaitForSecondsRealtime(float seconds) {
    return seconds <= 0 ? Make(RoutineWait::Kind::Frame) : Make(RoutineWait::Kind::Realtime, seconds);
}
WaitBase NextFrame() { return Make(RoutineWait::Kind::Frame); }
namespace detail {
WaitBase MakeUntil(std::function<bool()> pred, bool until) {
    return Make(until ? RoutineWait::Kind::Until : RoutineWait::Kind::While, 0, std::move(pred));
}
}  // namespace detail

}  // namespace engine
