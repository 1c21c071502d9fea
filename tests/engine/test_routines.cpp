/*
 * Exercises coroutine routines that a component hosts and the world steps once per frame. A
 * started routine runs at once up to its first wait; the tests then advance frames or seconds and
 * compare what the routine wrote through pointers to the test's variables. Stopping, deactivating
 * or destroying the host must end its routines, and destroying a suspended routine must free its
 * nested frames exactly once. Expected counts therefore include the first step made inside
 * StartRoutine.
 */
#include "engine/World.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Host : Component {};

// Leaves 1 before the wait and 2 after it, so the vector shows whether the wait is over.
Routine Steps(std::vector<int>* out, float wait, bool realtime) {
    out->push_back(1);
    if (realtime)
        co_await WaitForSecondsRealtime(wait);
    else
        co_await WaitForSeconds(wait);
    out->push_back(2);
}

Routine Child(std::vector<int>* out) {
    out->push_back(10);
    co_await NextFrame();
    out->push_back(11);
}

// The child writes 10 and 11 between the parent's 1 and 2, which makes the order of the two bodies
// visible.
Routine Parent(std::vector<int>* out) {
    out->push_back(1);
    co_await Child(out);
    out->push_back(2);
}

// Ticks once on start and once per frame, so after n frames the count is n + 1 while it still
// runs.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

class Routines : public testsupport::EngineTest {
protected:
    Host* host = nullptr;
    // The base fixture is constructed before this body runs, so objects can be created here.
    Routines() { host = GameObject::Create("H")->AddComponent<Host>(); }
};

}  // namespace

TEST_F(Routines, ScaledWaitIsHeldAtTimeScaleZeroRealtimeIsNot) {
    std::vector<int> scaled, real;
    host->StartRoutine(Steps(&scaled, 0.5f, false));
    host->StartRoutine(Steps(&real, 0.5f, true));
    EXPECT_EQ(scaled, (std::vector<int>{1}));  // ran synchronously up to its wait
    // From here a second of real time passes while scaled time stands still, so only the realtime
    // wait can end.
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(scaled, (std::vector<int>{1}));
    EXPECT_EQ(real, (std::vector<int>{1, 2}));
    Time::SetTimeScale(1);
    // The held second counted for nothing: only 0.45 of the 0.5 s has passed here, and the next
    // 0.1 s takes it over.
    Seconds(0.45);
    EXPECT_EQ(scaled, (std::vector<int>{1}));
    Seconds(0.1);
    EXPECT_EQ(scaled, (std::vector<int>{1, 2}));
}

TEST_F(Routines, ZeroWaitEndsNextFrameWhateverTheTimeScale) {
    for (float scale : {1.f, 0.f}) {
        Time::SetTimeScale(scale);
        std::vector<int> a, b;
        // A zero or negative wait still suspends once: the second push comes in the next frame,
        // not inside StartRoutine.
        host->StartRoutine(Steps(&a, 0, false));
        host->StartRoutine(Steps(&b, -1, true));
        EXPECT_EQ(a.size(), 1u);
        Frames(1);
        EXPECT_EQ(a, (std::vector<int>{1, 2})) << scale;
        EXPECT_EQ(b, (std::vector<int>{1, 2})) << scale;
    }
}

TEST_F(Routines, NestedRoutineRunsInlineAndResumesParent) {
    std::vector<int> out;
    host->StartRoutine(Parent(&out));
    EXPECT_EQ(out, (std::vector<int>{1, 10}));
    // One frame resumes the child, and when it ends the parent goes on in that same frame instead
    // of waiting for another.
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 10, 11, 2}));
    EXPECT_EQ(world().runningRoutines(), 0);
}

TEST_F(Routines, DeactivationStopsAtNextWaitAndStopAllStopsEverything) {
    int ticks = 0;
    host->StartRoutine(Forever(&ticks));
    Frames(3);
    EXPECT_EQ(ticks, 4);
    // No frame passes between the two calls, yet the routine is lost: going inactive is enough to
    // end it.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 4);  // reactivation does not bring it back

    int a = 0, b = 0;
    host->StartRoutine(Forever(&a));
    host->StartRoutine(Forever(&b));
    host->StopAllRoutines();
    Frames(2);
    // Each of the two ticked once inside StartRoutine and was stopped before any frame could
    // resume it.
    EXPECT_EQ(a + b, 2);
    EXPECT_EQ(world().runningRoutines(), 0);
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutinesAndDestroyStopsThem) {
    int ticks = 0;
    host->StartRoutine(Forever(&ticks));
    // Only the component is disabled and its object stays active, so the count goes on: 1 at the
    // start plus 2 frames.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    Destroy(host->gameObject());
    Frames(2);
    EXPECT_EQ(ticks, 4);  // the frame of the destroy still ran it
    EXPECT_EQ(world().runningRoutines(), 0);
}

TEST_F(Routines, WaitUntilWhileAndStopFromInside) {
    bool flag = false;
    std::vector<int> out;
    // Pointers come in as parameters, which are copied into the coroutine's frame. Captures would
    // stay in the lambda object, which a suspended coroutine does not keep alive.
    auto seq = [](bool* f, std::vector<int>* o, Host* h) -> Routine {
        co_await WaitUntil([f] { return *f; });
        o->push_back(1);
        co_await WaitWhile([f] { return *f; });
        o->push_back(2);
        h->StopAllRoutines();  // the step running now finishes
        o->push_back(3);
        co_await NextFrame();
        o->push_back(4);
    };
    host->StartRoutine(seq(&flag, &out, host));
    Frames(3);
    EXPECT_TRUE(out.empty());
    flag = true;
    // The first frame sees the flag set and pushes 1; the second wait then holds for as long as
    // the flag stays true.
    Frames(2);
    EXPECT_EQ(out, (std::vector<int>{1}));
    flag = false;
    Frames(3);
    // 3 is there because a stop from inside lets the current step run on to its next wait; 4 is
    // missing because nothing resumes it after that.
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

TEST_F(Routines, InactiveHostCannotStartARoutine) {
    host->gameObject()->SetActive(false);
    int ticks = 0;
    // The coroutine object is made before StartRoutine refuses it with handle 0. That ticks stays
    // 0 shows the body does not begin on its own.
    EXPECT_EQ(host->StartRoutine(Forever(&ticks)), 0u);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, NamedPredicateWithSharedStateSurvivesTheWait) {
    auto flag = std::make_shared<bool>(false);
    std::vector<int> out;
    auto seq = [](std::shared_ptr<bool> f, std::vector<int>* o) -> Routine {
        auto ready = [f] { return *f; };  // named: see the note in Routine.h
        co_await WaitUntil(ready);
        o->push_back(1);
    };
    host->StartRoutine(seq(flag, &out));
    Frames(2);
    *flag = true;
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1}));
    EXPECT_EQ(flag.use_count(), 1);  // the routine's copies are gone, none freed twice
}

namespace {

// Lives as a local inside a coroutine frame, so its destructor counts destructions of that frame:
// a leaked frame adds nothing and a double free adds two.
struct CountsDestroy {
    int* n;
    ~CountsDestroy() { ++*n; }
};

// Never finishes by itself, so its counter moves only when the suspended frame is destroyed.
Routine Inner(int* destroyed) {
    CountsDestroy mine{destroyed};
    for (;;) co_await NextFrame();
}

// Shares one counter with the inner routine, so a clean teardown of the pair adds exactly 2.
Routine Outer(int* destroyed) {
    CountsDestroy mine{destroyed};
    co_await Inner(destroyed);
}

Routine RecordFrames(std::vector<long long>* frames) {
    for (;;) {
        frames->push_back(Time::frameCount());
        co_await NextFrame();
    }
}

// Starts a routine from one of its callbacks, once.
struct StartsFrom : Component {
    // False starts the routine from Update, true from LateUpdate.
    bool late = false;
    std::vector<long long> frames;
    void Update() override {
        if (!late) Once();
    }
    void LateUpdate() override {
        if (late) Once();
    }
    // StartRoutine runs the first step at once and that step records a frame number, so the list
    // is no longer empty on the next callback and no second routine starts.
    void Once() {
        if (frames.empty()) StartRoutine(RecordFrames(&frames));
    }
};

}  // namespace

TEST_F(Routines, StoppingOrEndingInsideANestedRoutineDestroysEachFrameOnce) {
    int stopped = 0, ended = 0;
    RoutineHandle h = host->StartRoutine(Outer(&stopped));
    host->StartRoutine(Outer(&ended));
    Frames(2);
    EXPECT_EQ(stopped + ended, 0);
    host->StopRoutine(h);
    EXPECT_EQ(stopped, 2);  // at once, the inner frame and the outer one
    Frames(2);
    // An outer routine and the one it awaits count as a single running routine.
    EXPECT_EQ(world().runningRoutines(), 1);
    // The world goes while both counters are still in scope, because destroying the frames writes
    // to them.
    world_.reset();
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(ended, 2);
}

TEST_F(Routines, AHandleOfAnEndedRoutineStopsNothingStartedLater) {
    std::vector<int> out;
    RoutineHandle done = host->StartRoutine(Steps(&out, 0, false));
    Frames(2);
    ASSERT_EQ(out, (std::vector<int>{1, 2}));
    int ticks = 0;
    host->StartRoutine(Forever(&ticks));  // may take the ended routine's place
    host->StopRoutine(done);
    Frames(2);
    // 1 on start plus 2 frames: the old handle did not stop the new routine.
    EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, AWaitSetInAFrameIsOverInTheNextWhereverTheFrameSetIt) {
    for (bool late : {false, true}) {
        auto* starter = GameObject::Create("S")->AddComponent<StartsFrom>();
        starter->late = late;
        // The start falls in the first of these frames. Resuming twice in one frame or skipping
        // one would break the run of consecutive numbers checked below.
        Frames(3);
        ASSERT_EQ(starter->frames.size(), 3u) << late;
        EXPECT_EQ(starter->frames[1], starter->frames[0] + 1) << late;
        EXPECT_EQ(starter->frames[2], starter->frames[0] + 2) << late;
    }
}

TEST_F(Routines, AConditionIsReleasedAtTheNextWait) {
    auto flag = std::make_shared<bool>(true);
    auto seq = [](std::shared_ptr<bool> f) -> Routine {
        {
            auto ready = [f] { return *f; };
            co_await WaitUntil(ready);
        }
        // The routine never ends, so its parameter would hold a reference for good; after this
        // only a kept copy of the condition could raise the count.
        f.reset();
        for (;;) co_await NextFrame();
    };
    host->StartRoutine(seq(flag));
    EXPECT_GT(flag.use_count(), 1);
    Frames(2);
    EXPECT_EQ(flag.use_count(), 1);  // the routine still runs; nothing holds the condition
}

TEST_F(Routines, HostsKeepTheirRoutinesWhenTheWorldRenumbersItsComponents) {
    // Enough of the hosts go for the world to renumber the rest; each survivor's routines must
    // still be the ones it stops, and that its destruction stops.
    constexpr int kHosts = 200;
    std::vector<Host*> hosts;
    // Sized up front because the routines keep pointers to the elements; growing the vector later
    // would invalidate them.
    std::vector<int> ticks(kHosts, 0);
    for (int i = 0; i < kHosts; ++i) {
        hosts.push_back(GameObject::Create("H" + std::to_string(i))->AddComponent<Host>());
        hosts.back()->StartRoutine(Forever(&ticks[i]));
        if (i % 4 == 0) hosts.back()->StartRoutine(Forever(&ticks[i]));  // survivors host two
    }
    for (int i = 0; i < kHosts; ++i)
        if (i % 4 != 0) Destroy(hosts[i]->gameObject());
    // Destroy takes effect at the end of a frame. From here on the loops use only indices
    // divisible by 4, the hosts that survived.
    Frames(1);
    // 50 survivors with two routines each make 100.
    ASSERT_EQ(world().runningRoutines(), 2 * kHosts / 4);
    for (int i = 0; i < kHosts; i += 8) hosts[i]->StopAllRoutines();
    for (int i = 4; i < kHosts; i += 8) {
        hosts[i]->StartRoutine(Forever(&ticks[i]));  // a third, listed after the renumbering
        Destroy(hosts[i]->gameObject());
    }
    // Taken after the third routines made their first tick, so the difference below holds only
    // what the coming frames add.
    const std::vector<int> before = ticks;
    Frames(2);
    EXPECT_EQ(world().runningRoutines(), 0);
    for (int i = 0; i < kHosts; i += 4) EXPECT_EQ(ticks[i], before[i] + (i % 8 == 0 ? 0 : 3)) << i;  // three routines, in the destroy frame only
}
