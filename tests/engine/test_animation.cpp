/*
 * Drives the two animation components, Animator and SkeletonAnimation, frame by frame and checks
 * states, events, callbacks and timing against the "sample" data. The shared fixture holds one
 * object with a recorder of animation events on it, so a test sees what reaches listeners on the
 * object as well as what reaches callbacks it registers itself. Time moves through Frames, at 60
 * to the second, and Seconds, so expected values follow from clip lengths: 6 frames are 0.1 s, or
 * 0.4 of a 0.25 s clip. Many tests run one frame after adding a component so that it has started
 * before they go on.
 */
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonLook.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/alloc/AllocationCount.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Sits on the animated object and keeps event names in the order they arrive. Being both a
// component and a listener is what lets the animation components on the same object reach it
// without registration.
struct EventLog : Component, AnimationEventListener {
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
};

class Animating : public testsupport::EngineTest {
protected:
    GameObject* obj = GameObject::Create("Thing");
    EventLog* log = obj->AddComponent<EventLog>();
};

}  // namespace

// ---- Animator ----

TEST_F(Animating, AnimatorPlaysStatesAndFollowsNextWithEvents) {
    auto* a = obj->AddComponent<Animator>("sample");
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");  // the default state
    std::vector<std::string> heard;
    // A second way to hear the same events: this callback is registered on the animator, while the
    // fixture's recorder is found on the object. Both must get "pop".
    a->AddEventListener([&](const std::string& e) { heard.push_back(e); });
    Frames(1);  // Start
    a->Play("Appear");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Appear"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 0.25f);
    Frames(6);  // 0.1 s
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4);
    EXPECT_EQ(heard, (std::vector<std::string>{"pop"}));
    EXPECT_EQ(log->events, (std::vector<std::string>{"pop"}));
    // 6 + 9 = 15 frames, which is 0.25 s and exactly one pass of "Appear".
    Frames(9);  // 0.25 s: the pass ends and "next" is entered
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    // Entering "Idle" must not fire "pop" again.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Animating, AnimatorTriggersAndBoolsDriveTransitions) {
    auto* a = obj->AddComponent<Animator>("sample");
    Frames(1);
    a->Play("Appear");
    // A trigger stays set until a transition uses it up, so one set too early is kept rather than
    // lost.
    a->SetTrigger("hide");  // no transition from Appear: the trigger waits
    Frames(3);
    EXPECT_EQ(a->GetCurrentStateName(), "Appear");
    EXPECT_TRUE(a->GetTrigger("hide"));
    // 3 + 15 = 18 frames are 0.3 s, past the 0.25 s of "Appear". The next frame leaves room for
    // the transition out of "Idle".
    Frames(15);  // back in Idle, where the trigger fires
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(), "Disappear");
    // Taking the transition clears the trigger; a bool such as "cooking" keeps its value until it
    // is set again.
    EXPECT_FALSE(a->GetTrigger("hide"));
    a->SetBool("cooking", true);
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(), "Cook");
    // The condition for "Cook" still holds here. If the state were entered again each frame, its
    // time would stay at zero and the next check would fail.
    Frames(1);  // "Any" does not re-enter the state it leads to
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().loop);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 2.f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"pop", "sizzle"}));
    // "Cook" lasts 2 s, so this runs into its second pass: "pop", "sizzle" and a second "sizzle"
    // make three events.
    Seconds(2);
    EXPECT_EQ(log->events.size(), 3u);  // a looping state fires its events every pass
    // Normalized time keeps counting across loops and is not wrapped to 0..1, so its whole part
    // tells the number of finished passes.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.f);
    a->SetBool("cooking", false);
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    // Deactivating the object rewinds the animator; disabling the component only freezes it.
    a->SetBool("cooking", true);
    Frames(1);
    a->SetEnabled(false);
    a->SetEnabled(true);
    // The component was switched off and on again without losing its state or its parameters.
    EXPECT_EQ(a->GetCurrentStateName(), "Cook");
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    // The rewind clears parameters too. Had "cooking" survived, the next update would go straight
    // back to "Cook".
    EXPECT_FALSE(a->GetBool("cooking"));
}

TEST_F(Animating, AnimatorPoseAtSpeedZeroAndFreezeWhenDisabled) {
    auto* a = obj->AddComponent<Animator>("sample");
    Frames(1);
    // Speed zero with an explicit start time shows a fixed pose: 30 frames would be two passes of
    // a 0.25 s clip, yet the time stays at 0.5.
    a->speed = 0;
    a->Play("Appear", -1, 0.5f);
    Frames(30);
    EXPECT_EQ(a->GetCurrentStateName(), "Appear");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    a->speed = 1;
    a->SetEnabled(false);
    Frames(30);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    a->SetEnabled(true);
    // 0.1 s of 0.25 s adds 0.4 to the held 0.5. The 30 frames spent disabled add nothing, not even
    // on being enabled again.
    Frames(6);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.9f, 1e-3);
    // Play without a time leaves the current state undisturbed; with a time it restarts.
    a->Play("Appear");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.9f, 1e-3);
    // The third argument is a normalized start time. Giving it, even as 0, is what forces the
    // restart.
    a->Play("Appear", 0, 0);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    // A state whose transition condition already holds leaves at the next update.
    a->Play("Cook");
    // "cooking" was never set here, so the condition for leaving "Cook" holds from the start and
    // one update is enough.
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
}

TEST_F(Animating, AnimatorTimeScaleAndUpdateMode) {
    auto* scaled = obj->AddComponent<Animator>("sample");
    auto* real = obj->AddComponent<Animator>("sample");
    // Two animators on one object run the same state, so the update mode is the one difference
    // between them.
    real->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(1);
    // Both are put back to time 0, since the starting frame may already have moved them.
    scaled->Play("Idle", 0, 0);
    real->Play("Idle", 0, 0);
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(scaled->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
    // "Idle" lasts 1 s, so half a second of real time is 0.5 normalized while the scaled animator
    // stands still.
    EXPECT_NEAR(real->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3);
    Time::SetTimeScale(1);
}

TEST_F(Animating, AnimatorUnknownStateWarnsOnceAndLastsOneSecond) {
    Log::Capture cap;
    auto* a = obj->AddComponent<Animator>("sample");
    Frames(1);
    a->Play("Nope");
    // Going through "Idle" makes the next Play("Nope") a real change of state. Without it that
    // call would leave the current state undisturbed and prove nothing about the second warning.
    a->Play("Idle");
    a->Play("Nope");
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains("Nope"));
    Seconds(0.5);
    EXPECT_EQ(a->GetCurrentStateName(), "Nope");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 1.f);
    // A missing controller: every state is unknown, nothing breaks.
    auto* b = obj->AddComponent<Animator>("no_such_controller");
    b->Play("Appear");
    Frames(2);
    EXPECT_EQ(b->GetCurrentStateName(), "Appear");
}

TEST(AnimationData, BadFilesAreRejectedWithAReason) {
    // In order: a root that is no object, a zero duration, a duration that is no number, a "next"
    // and a clip that are not defined, a default state that is not defined, a transition between
    // undefined states, an event at 2 s in a 1 s clip, and text that is not JSON.
    const char* bad[] = {
        "[1, 2]",
        R"({"animations": {"a": {"duration": 0}}})",
        R"({"animations": {"a": {"duration": "long"}}})",
        R"({"states": {"A": {"next": "B"}}})",
        R"({"states": {"A": {"clip": "missing"}}})",
        R"({"states": {"A": {}}, "defaultState": "B"})",
        R"({"transitions": [{"from": "A", "to": "B"}]})",
        R"({"animations": {"a": {"duration": 1, "events": [{"time": 2, "name": "late"}]}}})",
        "{not json",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(AnimationLibrary::Parse("t", text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The error pointer may be null. "B" stands before "A" here, so a parser that sorted the names
    // would pick the wrong default.
    auto ok = AnimationLibrary::Parse("t", R"({"states": {"B": {}, "A": {"length": 2}}})", nullptr);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->defaultState, "B");  // the first state in file order
    // A state without a clip takes its duration from "length".
    EXPECT_FLOAT_EQ(ok->FindState("A")->clip.duration, 2.f);
}

// ---- SkeletonAnimation ----

TEST_F(Animating, SkeletonCompleteFiresAtEveryLoopEndWithEvents) {
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    int entryCompletes = 0, stateCompletes = 0, entryEvents = 0;
    // The state's Complete takes handlers with += and hears all its tracks; an entry's Complete,
    // set below, belongs to that one entry.
    s->state().Complete += [&](TrackEntry&) { ++stateCompletes; };
    // Set before the component has started: the animation must survive the start and the returned
    // entry must stay the one playing.
    TrackEntry* e = s->state().SetAnimation(0, "walk", true);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->animationEnd, 0.5f);
    e->Complete = [&](TrackEntry&) { ++entryCompletes; };
    e->Event = [&](TrackEntry&, const std::string& name) { entryEvents += name == "step"; };
    Frames(1);  // Start of the component
    // 1.5 s over a 0.5 s loop gives three ends. The starting frame puts the clock a little past
    // the third one, with the fourth still far off.
    Seconds(1.5);
    EXPECT_EQ(entryCompletes, 3);
    EXPECT_EQ(stateCompletes, 3);
    EXPECT_EQ(entryEvents, 3);
    EXPECT_EQ(log->events.size(), 3u);
    EXPECT_EQ(s->CurrentAnimationName(), "walk");
}

TEST_F(Animating, SkeletonOneShotCompletesOnceAndHolds) {
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    Frames(1);
    int completes = 0;
    TrackEntry* e = s->state().SetAnimation(0, "happy", false);
    e->Complete = [&](TrackEntry&) { ++completes; };
    // "happy" lasts 0.8 s: 0.75 s is just short of the end and 0.85 s just past it.
    Seconds(0.75);
    EXPECT_EQ(completes, 0);
    Seconds(0.1);
    EXPECT_EQ(completes, 1);
    Seconds(2);
    EXPECT_EQ(completes, 1);
    // A finished one-shot stays on its track, so the pointer is still the current entry and can be
    // asked whether it is complete.
    EXPECT_EQ(s->state().GetCurrent(0), e);
    EXPECT_TRUE(e->IsComplete());
}

TEST_F(Animating, SkeletonLookShowsThePictureOfWhatPlaysThenItsRest) {
    auto* picture = obj->AddComponent<SpriteRenderer>();
    picture->sprite = "bin";
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    // Pairs an animation name with the sprite shown while it plays. The sprite already on the
    // renderer serves as the rest picture.
    obj->AddComponent<SkeletonLook>()->looks = {{"happy", "bin_open"}, {"walk", "bin_walking"}};
    Frames(1);
    EXPECT_EQ(picture->sprite, "bin");
    s->state().SetAnimation(0, "happy", false);  // a one-off of 0.8 s
    Frames(1);
    EXPECT_EQ(picture->sprite, "bin_open");
    Seconds(1);
    EXPECT_EQ(picture->sprite, "bin");  // completed: back at rest
    s->state().SetAnimation(0, "walk", true);
    Seconds(2);
    EXPECT_EQ(picture->sprite, "bin_walking");  // a loop keeps its look
    s->state().SetAnimation(0, "idle", true);  // no look of its own
    Frames(1);
    EXPECT_EQ(picture->sprite, "bin");

    // On a child, it follows the parent's skeleton; with nothing at rest it hides.
    auto* bubble = GameObject::Create("Bubble", obj)->AddComponent<SpriteRenderer>();
    auto* look = bubble->gameObject()->AddComponent<SkeletonLook>();
    // The child has no sprite to rest on, so it is hidden through its alpha and keeps its renderer
    // enabled.
    look->restHidden = true;
    look->looks = {{"walk", "bubble_walk"}};
    // The parent is still playing "idle", for which the child has no look, so the rest state
    // applies.
    Frames(1);
    EXPECT_EQ(bubble->color.a, 0.f);
    s->state().SetAnimation(0, "walk", true);
    Frames(1);
    EXPECT_EQ(bubble->color.a, 1.f);
    EXPECT_EQ(bubble->sprite, "bubble_walk");
}

TEST_F(Animating, SkeletonTimeScales) {
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    Frames(1);
    int completes = 0;
    TrackEntry* e = s->state().SetAnimation(0, "idle", true);  // 1 s
    e->Complete = [&](TrackEntry&) { ++completes; };
    // The entry's scale: 1 s of game time moves this 1 s loop by 2 s, which is two ends.
    e->timeScale = 2;
    Seconds(1);
    EXPECT_EQ(completes, 2);
    s->state().timeScale = 0;  // pauses every track
    Seconds(1);
    EXPECT_EQ(completes, 2);
    s->state().timeScale = 1;
    s->timeScale = 0.5f;  // the component's own scale multiplies in
    // The scales multiply: 2 from the entry, 1 from the state and 0.5 from the component give 1 s
    // of animation, so one more end.
    Seconds(1);
    EXPECT_EQ(completes, 3);
    s->timeScale = 1;
    Time::SetTimeScale(0);  // scaled time: held with the game
    Seconds(1);
    EXPECT_EQ(completes, 3);
    Time::SetTimeScale(1);
}

TEST_F(Animating, SkeletonQueuesAddedAnimations) {
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    Frames(1);
    // Hides the fixture's recorder of the same name inside this test.
    std::vector<std::string> log;
    s->state().Start += [&](TrackEntry& t) { log.push_back("start " + t.animationName); };
    s->state().End += [&](TrackEntry& t) { log.push_back("end " + t.animationName); };
    s->state().SetAnimation(0, "happy", false);   // 0.8 s
    s->state().AddAnimation(0, "walk", true, 0);  // after it ends
    // A positive delay counts from the start of the entry before it, which is how a looping "walk"
    // can be followed at all. A delay of 0 waits for that entry's end.
    TrackEntry* idle = s->state().AddAnimation(0, "idle", true, 0.25f);  // 0.25 s into walk
    EXPECT_EQ(s->CurrentAnimationName(), "happy");
    // "walk" is due at 0.8 s and "idle" at 0.8 + 0.25 = 1.05 s. The checks fall at 0.75, 0.85 and
    // 1.1 s, on either side of both changes.
    Seconds(0.75);
    EXPECT_EQ(s->CurrentAnimationName(), "happy");
    Seconds(0.1);
    EXPECT_EQ(s->CurrentAnimationName(), "walk");
    Seconds(0.25);
    EXPECT_EQ(s->state().GetCurrent(0), idle);
    // The outgoing entry gets its End before the incoming one gets its Start.
    EXPECT_EQ(log, (std::vector<std::string>{"start happy", "end happy", "start walk", "end walk", "start idle"}));
    // SetAnimation drops the queue; a queued entry that never started gets no End.
    s->state().AddAnimation(0, "walk", true, 0);
    s->state().SetAnimation(0, "happy", false);
    // Long enough for a leftover "walk" to have taken over after 0.8 s; "happy" holds because
    // nothing is queued.
    Seconds(3);
    EXPECT_EQ(s->CurrentAnimationName(), "happy");
    // On an empty track an added entry starts at once and waits its delay.
    TrackEntry* later = s->state().AddAnimation(1, "happy", false, 0.5f);
    EXPECT_EQ(s->state().GetCurrent(1), later);
    Seconds(0.5);
    // The entry is current during its delay, but its track time does not run until the delay is
    // used up.
    EXPECT_NEAR(later->trackTime, 0.f, 1e-4);
    Seconds(0.25);
    EXPECT_NEAR(later->trackTime, 0.25f, 1e-3);
    s->state().ClearTracks();
    EXPECT_EQ(s->state().GetCurrent(0), nullptr);
    // Both tracks hold "happy" here, so the last line is the same whichever track is cleared last.
    EXPECT_EQ(log.back(), "end happy");
}

TEST_F(Animating, SkeletonCompleteMayReplaceTheAnimation) {
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    Frames(1);
    TrackEntry* e = s->state().SetAnimation(0, "happy", false);
    // Replaces the entry whose callback is running, so the update loop must cope with its current
    // entry changing under it.
    e->Complete = [s](TrackEntry&) { s->state().SetAnimation(0, "idle", true); };
    Seconds(1);
    EXPECT_EQ(s->CurrentAnimationName(), "idle");
    // Clearing the track from a callback is safe too.
    int completes = 0;
    TrackEntry* w = s->state().SetAnimation(0, "walk", true);
    w->Complete = [s, &completes](TrackEntry&) {
        ++completes;
        s->state().ClearTrack(0);
    };
    // Two ends would fit into 1 s of a 0.5 s loop. The count stays at one because the first end
    // clears the track.
    Seconds(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(s->state().GetCurrent(0), nullptr);
}

// Ended entries are made anew for later animations: changing, queueing and playing through
// animations allocates nothing once the names have been seen, and a returned entry still reads
// right after more entries ended.
TEST_F(Animating, SkeletonAnimationChangesAllocateNothing) {
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    auto* other = GameObject::Create("Other")->AddComponent<SkeletonAnimation>("sample");
    Frames(1);
    const char* names[] = {"idle", "walk", "happy"};
    // Warms up before counting: both components see each name, as a playing and as a queued entry,
    // so that names and entries are already in place.
    for (const char* n : names) {
        s->state().SetAnimation(0, n, true);
        other->state().SetAnimation(0, n, false);
        s->state().AddAnimation(0, n, true);
        other->state().AddAnimation(0, n, true);
    }
    TrackEntry* kept = s->state().SetAnimation(0, "walk", true);
    testsupport::AllocationCount count;
    for (int i = 0; i < 200; ++i) {
        auto* st = i % 3 ? &s->state() : &other->state();
        st->SetAnimation(0, names[i % 3], i % 2 == 0);
        st->AddAnimation(0, names[(i + 1) % 3], true, 0.1f);
        // Stepped directly, without frames, so the count covers the animation state alone. 0.2 s
        // passes the 0.1 s delay, so the queued entry also starts within this step.
        st->Update(0.2f);
        // Multiples of 3 go to the other component, so by now this track has been changed 14 times
        // since the kept entry was set.
        if (i == 20) {
            EXPECT_EQ(kept->animationName, "walk");
            EXPECT_TRUE(kept->loop);
        }
    }
    EXPECT_EQ(count.Stop(), 0);
}

TEST_F(Animating, SkeletonUnknownNameLastsOneSecondAndSkinsAreChecked) {
    Log::Capture cap;
    auto* s = obj->AddComponent<SkeletonAnimation>("sample");
    Frames(1);
    int completes = 0;
    TrackEntry* e = s->state().SetAnimation(0, "dance", false);
    e->Complete = [&](TrackEntry&) { ++completes; };
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_FLOAT_EQ(e->animationEnd, 1.f);
    Seconds(0.95);
    EXPECT_EQ(completes, 0);
    Seconds(0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(s->skinName(), "default");
    s->SetSkin("2");
    EXPECT_EQ(s->skinName(), "2");
    s->SetSkin("9");
    // An unknown skin is logged and the one in use stays.
    EXPECT_EQ(s->skinName(), "2");
    EXPECT_TRUE(cap.Contains("no skin \"9\""));
}
