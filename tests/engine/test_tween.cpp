/*
 * Checks easing curves, single tweens and sequences by stepping the engine through fixed frames
 * and comparing values and callback counts. Creating a tween only registers it: start values are
 * read and callbacks fire in later tween steps, or when it is completed by hand. A tween ends by
 * reaching its end, by being killed, or by losing its target. Object destruction is deferred to
 * the end of a frame, after the tween step, which is why several counts include one extra update.
 */
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Tweening : public testsupport::EngineTest {};

// One sample of a curve: the eased value expected at normalised time t.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

TEST(Ease, EveryCurveEndsExactlyAtZeroAndOne) {
    // Walks the enum by number, so a curve placed outside Linear to InOutBounce would go untested.
    // Times below 0 or above 1 clamp to the ends, and the comparison is exact, even for curves
    // that overshoot on the way.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(e), 1.f), 1.f) << e;
        EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(e), -0.5f), 0.f) << e;
        EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(e), 1.5f), 1.f) << e;
    }
}

TEST(Ease, MidpointsFollowTheStandardCurves) {
    // Most InOut curves are sampled off centre, since at 0.5 they would all give 0.5 and prove
    // little. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutQuint at 0.75 is 1 - 16 * 0.25^5 =
    // 0.984375. The Back curves leave the 0 to 1 range on purpose.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::OutElastic, 0.075f, 1.f},
        {Ease::InElastic, 0.925f, 0.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseCurve::Evaluate(c.ease, c.t), c.expected, 2e-6f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST_F(Tweening, StartsInTheNextTweenStepAndCompletesAtItsDuration) {
    float v = 0;
    int completes = 0, starts = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.f, 0.5f)
                 .SetEase(Ease::Linear)
                 .OnStart([&] { ++starts; })
                 .OnComplete([&] { ++completes; });
    // Neither the setter nor OnStart has run yet: creating the tween changes nothing until the
    // next step.
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(starts, 0);
    Frames(1);
    EXPECT_EQ(starts, 1);
    // The first step already moves by a full frame: 1/60 s of 0.5 s is 1/30 of the way to 10.
    EXPECT_NEAR(v, 10.f / 30, 1e-4);
    Frames(28);
    EXPECT_LT(v, 10.f);
    EXPECT_TRUE(t.IsActive());
    Frames(1);  // 30 frames of 1/60 s
    // Exact, not near: the last step must land on the end value itself, whatever rounding the
    // frame times added up.
    EXPECT_EQ(v, 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // A finished tween must not fire its callbacks again.
    Frames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(Tweening, StartValueIsReadAfterTheDelay) {
    auto* obj = GameObject::Create("O");
    Tweens::MoveLocal(obj, {2, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    obj->transform().localPosition = {1, 0, 0};  // moved during the delay
    Seconds(0.25 + 0.25);
    // At 0.75 s the move is halfway from 1 to 2. A start read at creation would be 0 and give 1
    // here.
    EXPECT_NEAR(obj->transform().localPosition.x, 1.5f, 1e-3);
    Seconds(0.25);
    EXPECT_EQ(obj->transform().localPosition.x, 2.f);
}

TEST_F(Tweening, LoopTypes) {
    // Value expected after a number of seconds, for loops of 0.5 s from 0 to 1. Yoyo at 0.75 s is
    // halfway back, so 0.5; Incremental at 1.25 s has two full loops behind it and half of the
    // third, so 2.5. A loop count of -1 never completes.
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
        bool done;
    } cases[] = {
        {LoopType::Restart, 3, 0.25, 0.5f, false}, {LoopType::Restart, 3, 0.75, 0.5f, false},
        {LoopType::Restart, 3, 1.5, 1.f, true},    {LoopType::Yoyo, 2, 0.5, 1.f, false},
        {LoopType::Yoyo, 2, 0.75, 0.5f, false},    {LoopType::Yoyo, 2, 1.0, 0.f, true},
        {LoopType::Yoyo, 3, 1.5, 1.f, true},       {LoopType::Incremental, 3, 1.25, 2.5f, false},
        {LoopType::Incremental, 3, 1.5, 3.f, true}, {LoopType::Restart, -1, 10.25, 0.5f, false},
    };
    for (const auto& c : cases) {
        float v = -1;
        auto t = Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Seconds(c.at);
        EXPECT_NEAR(v, c.expected, 1e-3) << static_cast<int>(c.type) << " " << c.loops << " at " << c.at;
        EXPECT_EQ(t.IsComplete(), c.done) << static_cast<int>(c.type) << " at " << c.at;
        // While running, the value carries frame rounding; once complete it must be exact.
        if (c.done) {
            EXPECT_EQ(v, c.expected);
        }
        // The setter writes to v, which ends with this iteration, so an endless tween must not
        // outlive it.
        t.Kill();
    }
}

TEST_F(Tweening, KillByIdKillsEveryTweenWithThatIdAndOnlyThem) {
    int a1 = 0, a2 = 0, b = 0, killed = 0;
    Tweens::Value(0, 1, 1, [&](float) { ++a1; }).SetId("a").OnKill([&] { ++killed; });
    Tweens::Value(0, 1, 1, [&](float) { ++a2; }).SetId("a").OnKill([&] { ++killed; });
    auto tb = Tweens::Value(0, 1, 1, [&](float) { ++b; }).SetId("b");
    Frames(2);
    // Starting another tween under a used id leaves the first one running.
    auto tb2 = Tweens::Value(0, 1, 1, [](float) {}).SetId("b");
    EXPECT_EQ(Tweens::Kill("a"), 2);
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(Tweens::IsTweening("a"));
    EXPECT_TRUE(Tweens::IsTweening("b"));
    Frames(3);
    // Both stay at the two updates made before the kill, while b goes on to 2 + 3 = 5.
    EXPECT_EQ(a1, 2);
    EXPECT_EQ(a2, 2);
    EXPECT_EQ(b, 5);
    EXPECT_TRUE(tb.IsActive());
    EXPECT_TRUE(tb2.IsActive());
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEnd) {
    auto* obj = GameObject::Create("O");
    int completes = 0, kills = 0;
    Tweens::Scale(obj, 2.f, 1.f).SetId("grow").OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(5);
    // Completing through Kill first writes the end value and runs OnComplete, and OnKill follows;
    // each fires once.
    EXPECT_EQ(Tweens::Kill("grow", true), 1);
    EXPECT_EQ(obj->transform().localScale, Vec3(2, 2, 2));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // Completing one that never started reads its start value first.
    float v = 3;
    // The end value 1 is relative, so the result is 3 + 1 = 4, and Complete does not wait for the
    // 5 s delay.
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetRelative().SetDelay(5);
    t.Complete();
    EXPECT_EQ(v, 4.f);
}

TEST_F(Tweening, DestroyedTargetStopsTheTweenAndIsNeverTouched) {
    auto* obj = GameObject::Create("O");
    auto* other = GameObject::Create("Other");
    int updates = 0, completes = 0, sets = 0;
    auto move = Tweens::Move(obj, {5, 0, 0}, 1.f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    auto custom = Tweens::To([] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f).SetTarget(other);
    Frames(10);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(sets, 10);
    Destroy(obj);
    Destroy(other);
    Frames(1);  // destroyed at the end of this frame, after the tween step
    // Twice the tweens' full length, so one that had wrongly survived would have completed and
    // been counted.
    Frames(120);
    // Ten frames plus the one in which Destroy was called, since the object lives until that frame
    // ends.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(sets, 11);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // A component target: the tween dies with the component alone.
    struct Fill : Component {
        float amount = 0;
    };
    auto* holder = GameObject::Create("Holder");
    auto* fill = holder->AddComponent<Fill>();
    Ref<Fill> fillRef(fill);
    auto fillTween = Tweens::To([fillRef] { return fillRef->amount; }, [fillRef](float v) { fillRef->amount = v; },
                                1.f, 1.f)
                         .SetTarget(fill);
    Frames(5);
    // Only the component goes; the holder stays alive, so the tween has to follow its component
    // target and not the object.
    Destroy(fill);
    Frames(5);
    EXPECT_FALSE(fillTween.IsActive());
    EXPECT_NE(holder->GetComponent<Fill>(), fill);
    // KillTarget takes the tweens of the object and of its components.
    auto* again = holder->AddComponent<Fill>();
    Tweens::Scale(holder, 2.f, 1.f);
    Tweens::Value(0, 1, 1, [](float) {}).SetTarget(again);
    // Has no target, so KillTarget must pass it over: the two before it are killed and this one is
    // the single tween left.
    Tweens::Value(0, 1, 1, [](float) {});
    EXPECT_EQ(Tweens::KillTarget(holder), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Tweens::KillAll();
    // An object tween of a missing object is an empty handle.
    EXPECT_FALSE(Tweens::Scale(nullptr, 1.f, 1.f).SetId("x").valid());
}

TEST_F(Tweening, ScaledTweensHoldAtTimeScaleZeroRealtimeOnesDoNot) {
    float scaled = 0, real = 0;
    int scaledStarts = 0;
    bool scaledCall = false, realCall = false;
    Tweens::Value(0, 1, 0.5f, [&](float x) { scaled = x; }).OnStart([&] { ++scaledStarts; });
    // SetUpdate(true) puts the tween on unscaled time; the last argument of DelayedCall below does
    // the same.
    Tweens::Value(0, 1, 0.5f, [&](float x) { real = x; }).SetUpdate(true);
    DelayedCall(0.2f, [&] { scaledCall = true; });
    DelayedCall(0.2f, [&] { realCall = true; }, true);
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(scaled, 0.f);
    // A value of 0 could also come from a tween that had started; this shows that the held one did
    // not start at all.
    EXPECT_EQ(scaledStarts, 0);
    EXPECT_FALSE(scaledCall);
    EXPECT_EQ(real, 1.f);
    EXPECT_TRUE(realCall);
    Time::SetTimeScale(1);
    // None of the held second was used up, so the scaled tween needs its whole 0.5 s from here.
    Seconds(0.5);
    EXPECT_EQ(scaled, 1.f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(Tweening, DelayedCallFiresOnceAndCanBeKilledById) {
    int fired = 0, other = 0;
    DelayedCall(0.5f, [&] { ++fired; }).SetId("later");
    auto t = DelayedCall(0.5f, [&] { ++other; });
    Seconds(0.45);
    EXPECT_EQ(fired, 0);
    Seconds(0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(other, 1);
    Seconds(1);
    EXPECT_EQ(fired, 1);
    DelayedCall(0.5f, [&] { ++fired; }).SetId("later");
    // Returns 1, not 2: the call that already fired under the same id is no longer counted.
    EXPECT_EQ(Tweens::Kill("later"), 1);
    Seconds(1);
    EXPECT_EQ(fired, 1);
    DelayedCall(0, [&] { ++fired; });
    Frames(1);
    EXPECT_EQ(fired, 2);
}

TEST_F(Tweening, SequencePlaysItsTimelineInOrder) {
    auto* obj = GameObject::Create("O");
    std::vector<std::string> log;
    // The calls are not in timeline order. Join starts with the first move, InsertCallback sits at
    // 0.1 s, and PrependInterval shifts everything by 0.5 s. The result is: first move 0.5 to 1.0,
    // scale 0.5 to 0.75, early at 0.6, cb at 1.25, second move 1.25 to 1.75.
    auto s = Tweens::Sequence();
    s.Append(Tweens::MoveLocal(obj, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); }))
        .Join(Tweens::Scale(obj, 2.f, 0.25f).OnComplete([&] { log.push_back("b"); }))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(Tweens::MoveLocal(obj, {1, 1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("c"); }))
        .InsertCallback(0.1f, [&] { log.push_back("early"); })
        .PrependInterval(0.5f)
        .SetId("seq")
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    EXPECT_FALSE(Tweens::IsTweening(""));  // nested tweens are the sequence's
    Seconds(0.5);
    EXPECT_TRUE(log.empty());
    // At 0.8 s the callback at 0.6 and the end of the scale at 0.75 have passed, but the first
    // move still runs.
    Seconds(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b"}));
    Seconds(0.45);  // 1.25 s: the first move is done and the interval is over
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b", "a", "cb"}));
    EXPECT_NEAR(obj->transform().localPosition.y, 0.f, 1e-4);
    Seconds(0.25);  // the second move starts from where the first ended
    EXPECT_NEAR(obj->transform().localPosition.x, 1.f, 1e-5);
    EXPECT_NEAR(obj->transform().localPosition.y, 0.5f, 0.02f);
    Seconds(0.25);
    // The last move's own callback comes before the sequence's OnComplete, though both fall at
    // 1.75 s.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "b", "a", "cb", "c", "done"}));
    EXPECT_EQ(obj->transform().localPosition, Vec3(1, 1, 0));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweening, SequenceLoopsRestartTheTimeline) {
    float v = -1;
    int calls = 0, completes = 0;
    auto s = Tweens::Sequence()
                 .Append(Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
                 .AppendCallback([&] { ++calls; })
                 .SetLoops(2)
                 .OnComplete([&] { ++completes; });
    // One pass takes 0.5 s, so this is halfway through the second: the callback has fired once and
    // the value is back at 0.5.
    Seconds(0.75);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(v, 0.5f, 1e-3);
    Seconds(0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(v, 1.f);
    // A sequence that has started refuses new items.
    Log::Capture cap;
    auto late = Tweens::Sequence().AppendInterval(1);
    // One frame is enough to start the sequence; the append after it must leave the duration at 1
    // and log a message.
    Frames(1);
    late.AppendInterval(1);
    EXPECT_FLOAT_EQ(late.Duration(), 1.f);
    EXPECT_TRUE(cap.Contains("started"));
}

TEST_F(Tweening, PunchComesBackExactlyToTheStart) {
    auto* obj = GameObject::Create("O");
    obj->transform().localScale = {0.8f, 0.8f, 1};
    float peak = 0;
    Tweens::PunchScale(obj, {0.3f, 0.3f, 0}, 0.5f, 10, 1).OnUpdate([&] {
        // Keeps the highest scale seen, because the final value equals the start and would hide
        // whether anything moved.
        peak = std::max(peak, obj->transform().localScale.x);
    });
    auto* shaken = GameObject::Create("S");
    shaken->transform().localPosition = {1, 2, 3};
    bool moved = false;
    Tweens::ShakePosition(shaken, 0.5f, {0.5f, 0.5f, 0}).OnUpdate([&] {
        // Latches once the object has left its start, as it is back there when the shake ends.
        moved = moved || !(shaken->transform().localPosition == Vec3(1, 2, 3));
    });
    Seconds(0.5);
    EXPECT_GT(peak, 0.9f);
    // The punch adds at most its own strength: 0.8 + 0.3 = 1.1, with a small allowance for float
    // rounding.
    EXPECT_LE(peak, 1.1f + 1e-5f);
    // Compared exactly, so that repeated punches cannot make the scale drift.
    EXPECT_EQ(obj->transform().localScale, Vec3(0.8f, 0.8f, 1));
    EXPECT_TRUE(moved);
    EXPECT_EQ(shaken->transform().localPosition, Vec3(1, 2, 3));
}

TEST_F(Tweening, CallbacksMayStartAndKillTweens) {
    auto* obj = GameObject::Create("O");
    int second = 0;
    Tweens::Scale(obj, 1.05f, 0.1f).SetEase(Ease::OutQuint).OnComplete([&] {
        Tweens::Scale(obj, 1.f, 0.1f).SetEase(Ease::InQuint).OnComplete([&] { ++second; });
        Tweens::KillAll();  // kills the follow-up too, but not itself twice
    });
    Seconds(0.5);
    EXPECT_EQ(second, 0);
    // Still the first tween's end value, so the follow-up was killed before it wrote anything.
    EXPECT_EQ(obj->transform().localScale, Vec3(1.05f, 1.05f, 1.05f));
    // A target destroyed by a callback inside the step is not touched by the tweens after it.
    Tweens::Scale(obj, 1.f, 0.1f).OnComplete([&] { DestroyImmediate(obj); });
    // Same target and duration as the tween before it, so both are due in the same step. The first
    // one's callback destroys the object, and this one must then end without completing.
    Tweens::Scale(obj, 1.f, 0.1f).OnComplete([&] { ++second; });
    Seconds(0.5);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, RetargetedObjectTweenNeverTouchesItsDestroyedObject) {
    auto* obj = GameObject::Create("O");
    auto* keeper = GameObject::Create("Keeper");
    int updates = 0;
    // SetTarget moves the tween's lifetime to the keeper while it still writes to obj, so the two
    // objects can die at different times.
    auto t = Tweens::MoveLocal(obj, {5, 0, 0}, 1.f).SetTarget(keeper).OnUpdate([&] { ++updates; });
    Frames(5);
    EXPECT_GT(obj->transform().localPosition.x, 0.f);
    DestroyImmediate(obj);
    Frames(5);  // the target lives on, so the tween does, writing nothing
    EXPECT_TRUE(t.IsActive());
    // Five updates before obj was destroyed and five after it: OnUpdate goes on although there is
    // nothing left to move.
    EXPECT_EQ(updates, 10);
    Destroy(keeper);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    // One more update in the frame of the deferred destroy, and none after it.
    EXPECT_EQ(updates, 11);
}
