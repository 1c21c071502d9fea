/*
 * Moves control between nested routine frames and records in the started routine's run what it
 * waits for. Awaiting a child gives it the parent's run and transfers straight into it; its end
 * transfers back, with leaf following the innermost frame both ways. The wait functions store the
 * kind, frame and deadline or predicate in that run, and do nothing for a frame without one.
 */
#include "engine/Routine.h"

#include "engine/RoutineRun.h"
#include "engine/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // leaf moves off the child first, because the resumed parent may destroy the child's
        // frame.
        if (p.run) p.run->leaf = p.continuation;
        return p.continuation;
    }
    if (p.run) {
        // The ended root stays suspended, so Root() can still reach its frame through leaf.
        p.run->leaf = h;
        p.run->done = true;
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
namespace {
RoutineRun* Suspending(Routine::Handle h, WaitKind kind, const World::TimeState& t) {
    RoutineRun* run = h.promise().run;
    if (!run) return nullptr;
    run->kind = kind;
    run->waitFrame = static_cast<uint32_t>(t.frameCount);
    run->fresh = true;
    run->leaf = h;
    return run;
}
}  // namespace

void SetWait(Routine::Handle h, WaitKind kind, float seconds) {
    const auto& t = World::Current().time();
    RoutineRun* run = Suspending(h, kind, t);
    if (!run) return;
    if (kind == WaitKind::Scaled) run->until = t.time + seconds;
    if (kind == WaitKind::Realtime) run->until = t.unscaledTime + seconds;
    if (run->pred) run->pred->test = nullptr;  // what it captured goes now
}

void SetPredicateWait(Routine::Handle h, WaitKind kind, std::function<bool()>&& pred) {
    RoutineRun* run = Suspending(h, kind, World::Current().time());
    if (!run) return;
    if (!run->pred) run->pred = std::make_unique<RoutinePredicate>();
    run->pred->test = std::move(pred);
}

PredicateWait MakeUntil(std::function<bool()> pred, bool until) {
    return PredicateWait{until ? WaitKind::Until : WaitKind::While, std::move(pred)};
}
}  // namespace detail

}  // namespace engine
