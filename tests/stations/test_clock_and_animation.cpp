// The station clock's dials and the animation wrappers.
#include "engine/Animator.h"
#include "engine/Tween.h"
#include "stations/MachineAnimationController.h"
#include "stations/MachineClockController.h"
#include "stations/MecanimAnimationController.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;

namespace {

// Each test starts with its own clock, spawned in the constructor before the test body runs, and
// no frame has passed yet. Dials are addressed by index: 0 while the station cooks, then 1 or 2
// depending on which side of the warning threshold the fill lies.
class Clock : public KitchenTest {
protected:
    Clock() { clock = MachineClockController::Spawn(ClockTemplate(), {1, 2, -1}); }
    bool Shown(int i) { return clock->clocks[static_cast<size_t>(i)]->activeSelf(); }
    engine::Vec3 Scale(int i) { return clock->clocks[static_cast<size_t>(i)]->transform().localScale; }
    MachineClockController* clock = nullptr;
};

TEST_F(Clock, SpawnsUnderTheWorldCanvasAtTheAnchor) {
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->gameObject()->parent()->name(), "CanvasWorld");
    EXPECT_EQ(clock->transform().position(), (engine::Vec3{1, 2, -1}));
    EXPECT_EQ(clock->currentActiveClock, -1);
}

TEST_F(Clock, DialsFollowThePhaseAndTheWarningThreshold) {
    struct Step {
        float fill;
        bool cooking;
        int dial;
    };
    // The pair 0.75 and 0.76 pins the threshold: 0.75 still belongs to dial 1 and 0.76 already to
    // dial 2. The 0.9 row shows that the threshold does not count while cooking, as it stays on
    // dial 0.
    const Step steps[] = {{0.2f, true, 0}, {0.9f, true, 0}, {0.1f, false, 1},
                          {0.75f, false, 1}, {0.76f, false, 2}, {1.0f, false, 2}};
    for (const auto& s : steps) {
        clock->SetFillAmount(s.fill, s.cooking);
        EXPECT_EQ(clock->currentActiveClock, s.dial) << s.fill;
        // The other two dials are checked as well, so a dial left on from the previous step would
        // fail here.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), i == s.dial) << s.fill << " dial " << i;
        EXPECT_FLOAT_EQ(clock->clockFillLayers[static_cast<size_t>(s.dial)]->fillAmount(), s.fill);
    }
}

TEST_F(Clock, PopInOnlyWhenADialFirstShowsAndNeverForTheWarningDial) {
    clock->SetFillAmount(0.1f, false);
    EXPECT_EQ(Scale(1), engine::Vec3::Zero());
    Frames(10);
    const float partway = Scale(1).x;
    EXPECT_GT(partway, 0.0f);
    clock->SetFillAmount(0.2f, false);  // same dial: the pop-in goes on
    // No frame runs between the two reads, so an equal scale means the second call neither started
    // the pop-in again from zero nor cut it short.
    EXPECT_EQ(Scale(1).x, partway);
    Seconds(1);
    EXPECT_EQ(Scale(1), engine::Vec3::One());

    // Hiding sets the index back to -1, so the next SetFillAmount shows a dial afresh. Dial 2 must
    // come up at full size even then.
    clock->HideClock();
    EXPECT_EQ(clock->currentActiveClock, -1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
    clock->SetFillAmount(0.9f, false);
    EXPECT_EQ(clock->currentActiveClock, 2);
    EXPECT_EQ(Scale(2), engine::Vec3::One());  // at once, no pop-in
}

TEST_F(Clock, DisposeRemovesTheClock) {
    // The Ref turns false once the object is destroyed, which the raw clock pointer cannot show.
    // After Dispose the frame must run before the check, and the raw pointer must not be used any
    // more.
    engine::Ref<MachineClockController> ref(clock);
    clock->Dispose();
    Frames(1);
    EXPECT_FALSE(ref);
}

class Animation : public KitchenTest {};

TEST_F(Animation, PauseAndResumeRestoreTheScaleTheSkeletonStartedWith) {
    auto* obj = engine::GameObject::Create("Station");
    auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
    // A scale other than 1 tells a restored value from a fixed default: Resume must bring back
    // 0.5.
    skeleton->state().timeScale = 0.5f;
    auto* wrapper = obj->AddComponent<MachineAnimationController>();
    Frames(2);
    wrapper->PlayAnimation("lv1", true);
    EXPECT_EQ(wrapper->currentAnim, "lv1");
    EXPECT_EQ(skeleton->CurrentAnimationName(), "lv1");
    wrapper->Pause();
    EXPECT_EQ(skeleton->state().timeScale, 0.0f);
    wrapper->Resume();
    EXPECT_EQ(skeleton->state().timeScale, 0.5f);
    wrapper->PlayAnimation("lv2", false, 3.0f);
    // The speed argument is looked for on the entry of track 0, not on the state's own timeScale,
    // which Pause and Resume work on.
    EXPECT_EQ(skeleton->state().GetCurrent(0)->timeScale, 3.0f);
    wrapper->SetMachineSkin("2");
    EXPECT_EQ(skeleton->skinName(), "2");
}

TEST_F(Animation, StateMachineWrapperPlaysStatesAndPausesByDisablingTheAnimator) {
    auto* obj = engine::GameObject::Create("Station");
    auto* animator = obj->AddComponent<engine::Animator>();
    auto* skeleton = obj->AddComponent<engine::SkeletonAnimation>();
    auto* wrapper = obj->AddComponent<MecanimAnimationController>();
    // The wrapper drives two components: states play on the Animator, while the skin goes to the
    // skeleton assigned here.
    wrapper->skeletonMecanim = skeleton;
    Frames(2);
    wrapper->PlayAnimation("lv2", true);
    EXPECT_EQ(animator->GetCurrentStateName(), "lv2");
    EXPECT_EQ(wrapper->currentAnim, "lv2");
    wrapper->Pause();
    EXPECT_FALSE(animator->enabled());
    wrapper->Resume();
    EXPECT_TRUE(animator->enabled());
    wrapper->SetMachineSkin("3");
    EXPECT_EQ(skeleton->skinName(), "3");
}

}  // namespace
