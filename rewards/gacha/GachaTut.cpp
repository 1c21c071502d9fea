/*
 * Runs one step of the gacha tutorial, with key choosing what the step does. Enabling the object
 * starts Setup, which waits, shows the step's pieces and wires its tap target, or in step 5 hands
 * out tickets through Gift. A tap, or step 5's timer, reaches OnClickChangeState, which hides the
 * pieces and starts EndStep on the state machine's object. EndStep then switches this object off
 * and asks the machine for the next step.
 */
#include "rewards/gacha/GachaTut.h"

#include "core/DataController.h"
#include "core/FlyingIcon.h"
#include "core/RewardPanelController.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/StepMachine.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaMachine.h"
#include "rewards/gacha/GachaPanel.h"

#include <memory>

namespace jambry {

// The click latch is cleared and the scene objects are looked up anew each time the step is
// enabled, because the builder leaves these references unset.
void GachaTut::OnEnable() {
    hasClickChangeState = false;
    canvasCamera = engine::GameObject::FindByName("CanvasCamera");
    gachaPanel = engine::FindObjectOfType<GachaPanel>();
    rewardPanelController = engine::FindObjectOfType<RewardPanelController>(true);
    if (auto* gc = engine::FindObjectOfType<GachaController>()) ticket1Prop = gc->ticket1Prop;
    // The popups opened since the tutorial began are drawn below it.
    if (auto* panel = gameObject()->parent(); panel && panel->parent()) panel->SetSiblingIndex(panel->parent()->childCount() - 1);
    StartRoutine(Setup());
}

// Does nothing when either object is missing, so a highlight without a control stays where the
// builder put it.
void GachaTut::MoveTo(engine::GameObject* obj, engine::GameObject* over) {
    if (obj && over) obj->transform().SetPosition(over->transform().position());
}

// The shade starts fully transparent and reaches 0.8 in 0.1 seconds. Where a dialog follows, Setup
// waits those 0.1 seconds before showing it.
void GachaTut::Dim() {
    if (auto* b = blockObj.get()) {
        b->gameObject()->SetActive(true);
        engine::UiTweens::Fade(b, 0.8f, 0.1f);
    }
}

// Steps 5, 6 and 7 are built without a dialog, so a null canvas is normal here.
void GachaTut::ShowDialog(bool animate) {
    auto* d = dialogCanvas.get();
    if (!d) return;
    d->SetActive(true);
    if (animate)
        if (auto* a = d->GetComponent<engine::Animator>()) a->Play("CharacterAppear");
}

void GachaTut::PointAt(engine::Button* control) {
    auto* target = interactBtns.empty() ? nullptr : interactBtns[0].get();
    if (!target) return;
    if (!control) {
        engine::Log::Warning("Gacha tutorial: step {} has nothing to point at; a tap goes on", key);
        TapToGoOn();
        return;
    }
    MoveTo(target->gameObject(), control->gameObject());
    engine::Ref<engine::Button> ref(control);
    // The shade takes the taps meant for the control below, so the control's own click is fired
    // from here. References are captured instead of pointers because either object may be gone by
    // the time of the tap.
    target->onClick.AddListener([ref] {
        if (auto* c = ref.get()) c->onClick.Invoke();
    });
    engine::Ref<GachaTut> self(this);
    target->onClick.AddListener([self] {
        if (auto* s = self.get()) s->OnClickChangeState();
    });
}

void GachaTut::TapToGoOn() {
    auto* target = interactBtns.empty() ? nullptr : interactBtns[0].get();
    if (!target) return;
    engine::Ref<GachaTut> self(this);
    target->onClick.AddListener([self] {
        if (auto* s = self.get()) s->OnClickChangeState();
    });
}

namespace {

engine::Button* ButtonOf(engine::GameObject* obj) { return obj ? obj->GetComponent<engine::Button>() : nullptr; }

}  // namespace

engine::Routine GachaTut::Setup() {
    // Without this, enabling the step a second time would add its listeners again and one tap
    // would click the control twice.
    if (!interactBtns.empty())
        if (auto* b = interactBtns[0].get()) b->onClick.RemoveAllListeners();
    GachaMachine* first = gachaPanel ? gachaPanel->Machine(0) : nullptr;
    if (key == "1") {
        co_await engine::WaitForSeconds(0.5f);
        Dim();
        co_await engine::WaitForSeconds(0.1f);
        ShowDialog(true);
        engine::GameObject* button = canvasCamera ? canvasCamera->Find("btnsContainer/GachaBtn") : nullptr;
        MoveTo(mask.get(), button);
        PointAt(ButtonOf(button));
    } else if (key == "2") {
        co_await engine::WaitForSeconds(0.5f);
        Dim();
        co_await engine::WaitForSeconds(0.1f);
        ShowDialog(true);
        engine::GameObject* count = first && first->txtRollCost ? first->txtRollCost->gameObject() : nullptr;
        MoveTo(mask.get(), count);
        // The second button is a hand that marks the spot and takes no taps. The tap that ends the
        // step goes to the full-screen target, which is button 0.
        if (interactBtns.size() > 1 && interactBtns[1]) MoveTo(interactBtns[1]->gameObject(), count);
        TapToGoOn();
    } else if (key == "3" || key == "4") {
        Dim();
        co_await engine::WaitForSeconds(0.1f);
        ShowDialog(true);
        TapToGoOn();
    } else if (key == "5") {
        IncreaseTicket1();
        // This step ends by time, not by a tap. The floating text runs 1.5 seconds and an icon's
        // two legs add up to 0.75 + 0.45 = 1.2, so both fit in the 2 seconds.
        co_await engine::WaitForSeconds(2.f);
        OnClickChangeState();
    } else if (key == "6") {
        co_await engine::WaitForSeconds(0.5f);
        Dim();
        engine::GameObject* roll = first ? first->btnRoll.get() : nullptr;
        MoveTo(mask.get(), roll);
        PointAt(ButtonOf(roll));
    } else if (key == "7") {
        co_await engine::WaitForSeconds(0.5f);
        co_await engine::WaitForSeconds(0.1f);
        co_await engine::WaitForSeconds(2.5f);
        // The claim button is read after 3.1 seconds of waiting in all, and the popup is looked up
        // again if OnEnable found none.
        auto* reward = rewardPanelController.get();
        if (!reward) reward = engine::FindObjectOfType<RewardPanelController>(true);
        PointAt(reward ? ButtonOf(reward->claimBtn.get()) : nullptr);
    } else if (key == "8") {
        co_await engine::WaitForSeconds(0.1f);
        ShowDialog(false);
        TapToGoOn();
    }
}

// The latch lets one call through per enabling, so a double tap can't advance the machine twice.
void GachaTut::OnClickChangeState() {
    if (hasClickChangeState) return;
    hasClickChangeState = true;
    engine::Time::SetTimeScale(1);
    for (auto& c : childs)
        if (auto* o = c.get()) o->SetActive(false);
    // Hosted by the tutorial panel, which stays active while this step goes.
    auto* host = stateMachine.get();
    if (host) host->StartRoutine(EndStep());
}

engine::Routine GachaTut::EndStep() {
    engine::Ref<GachaTut> self(this);
    // Real time keeps the delay running even if the time scale is 0. The step may be destroyed
    // meanwhile, so everything after the wait goes through the reference and not through this.
    co_await engine::WaitForSecondsRealtime(delay);
    auto* s = self.get();
    if (!s) co_return;
    // Switched off before Next, so this step is no longer active when the machine moves on.
    s->gameObject()->SetActive(false);
    engine::Time::SetTimeScale(1);
    if (auto* m = s->stateMachine.get()) m->Next();
}

void GachaTut::Show(const std::string& message, engine::Vec3 startPosition) {
    if (auto* t = floatingText.get()) {
        t->text = message;
        t->gameObject()->SetActive(true);
    }
    gameObject()->transform().localPosition = startPosition;
    if (auto* g = floatingGroup.get()) g->alpha = 1;
    // A repeated call drops the running animation and starts over from startPosition.
    engine::Tweens::KillTarget(gameObject());
    auto seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::LocalMoveY(gameObject(), startPosition.y + moveDistance, duration).SetEase(engine::Ease::OutCubic));
    // The fade waits 0.5 seconds and lasts 1.5 - 0.5 = 1, so it ends together with the move.
    // fadeStartTime must stay below duration.
    if (auto* g = floatingGroup.get())
        seq.Join(engine::UiTweens::Fade(g, 0, duration - fadeStartTime).SetDelay(fadeStartTime));
    engine::Ref<engine::Text> text = floatingText;
    seq.OnComplete([text] {
        if (auto* t = text.get()) t->gameObject()->SetActive(false);
    });
}

void GachaTut::IncreaseTicket1() { StartRoutine(Gift()); }

engine::Routine GachaTut::Gift() {
    Show("x " + std::to_string(GiftTickets), {0, 0, -0.1f});
    // Shared by the copies of land that the flights hold, so that the last one to arrive can tell
    // it is the last.
    auto left = std::make_shared<int>(GiftIcons);
    engine::Ref<GachaPanel> panel = gachaPanel;
    for (int i = 0; i < GiftIcons; ++i) {
        auto land = [left, panel] {
            auto* dc = DataController::Instance.get();
            if (!dc) return;
            // Each icon brings 300 / 6 = 50 tickets. The division is in whole numbers, so
            // GiftTickets must stay a multiple of GiftIcons or the remainder is lost.
            dc->AddTicket(100700, GiftTickets / GiftIcons);
            if (auto* p = panel.get())
                if (auto* m = p->Machine(0)) m->UpdateMachineUI();
            // The gift is kept once its last part is in.
            if (--*left == 0) dc->SaveData();
        };
        FlyingIcon::Flight f;
        f.start = {0, 0, -0.1f};
        GachaMachine* first = panel ? panel->Machine(0) : nullptr;
        f.target = first ? first->btnRoll : engine::Ref<engine::GameObject>();
        f.firstLeg = 0.75f;
        f.secondLeg = 0.45f;
        f.spread = engine::Camera::UnitsPerWorld();
        f.id = FlyingIcon::TweenId("ticket1", i);
        f.onArrive = land;
        // An icon that can't be launched credits its share at once, so the gift doesn't depend on
        // the animation.
        if (!FlyingIcon::Launch(ticket1Prop, ticketContainer.get(), std::move(f))) land();
        // One icon starts per frame, which staggers the flights.
        co_await engine::NextFrame();
    }
}

}  // namespace jambry
