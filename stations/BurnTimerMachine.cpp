/*
 * Runs one dish at a time through Standby, Working, Completed and, if it waits too long, Burned.
 * FillIngredent starts the work, and Update counts timeRemain down, first to Complete and then to
 * Burn. Taps reach ServeFood, which hands over a ready dish or tosses a burned one, and both paths
 * end in Emptied with the state back at Standby. timeRemain serves both countdowns, with
 * workDuration and burnTime as their full lengths for the dial. BackToWorkingStatus puts a dish
 * back into Completed with a fresh burn countdown.
 */
#include "stations/BurnTimerMachine.h"

#include "core/ItemType.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "engine/Time.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"
#include "stations/TrashBinController.h"

#include <string>

namespace jambry {

namespace {
constexpr float kBurnInstantCookTime = 0.06f;
constexpr float kDoubleTapWindow = 0.5f;

bool BurnItemActive(ItemType t) { return MachineDataSource::CheckItemActive(ItemId(t)); }
}  // namespace

// Picks the data source for level, ingredient and work time lookups; only EventWhenFlagged looks
// at isEvent.
bool BurnTimerMachine::ReadsEventData() const {
    switch (traits_.data) {
        case BurnTimerTraits::Data::EventAlways: return true;
        case BurnTimerTraits::Data::Normal: return false;
        default: return isEvent;
    }
}

int BurnTimerMachine::StationLevel() const { return MachineDataSource::GetMachineLevel(id, ReadsEventData()); }

int BurnTimerMachine::IngredientLevel(int ingredient) const {
    return MachineDataSource::GetIngredientLevel(ingredient, ReadsEventData());
}

// With the default traits, tier -1 gets 23 s, tier 1 gets 12 s and every other value gets 15 s.
float BurnTimerMachine::BurnTimeForTier(int tier) const {
    if (tier == -1) return traits_.burnTimeNovice;
    if (tier == 1) return traits_.burnTimePro;
    return traits_.burnTime;
}

void BurnTimerMachine::SetCollider(bool on) {
    if (!traits_.managedCollider) return;
    if (auto* c = boxCollider2D.get()) c->SetEnabled(on);
}

void BurnTimerMachine::HideClock() {
    if (auto* c = activeClock.get()) c->HideClock();
}

// The dial fills as time runs out: 3 s left of 12 gives 0.75. The same formula serves cooking and
// burning, told apart by the last argument.
void BurnTimerMachine::SetClockFill(float remain, float total, bool cooking) {
    auto* c = activeClock.get();
    if (!c) return;
    // A station with no time to run (work time 0) shows its dial full rather than dividing by zero.
    float fill = total > 0 ? 1 - remain / total : 1.0f;
    c->SetFillAmount(fill, cooking);
}

void BurnTimerMachine::HideAntiOverCookEffect() {
    if (auto* e = antiOverCookEffect.get()) e->SetActive(false);
}

void BurnTimerMachine::AntiOverCookItemState() {
    if (auto* e = antiOverCookEffect.get()) e->SetActive(true);
}

void BurnTimerMachine::Start() {
    originScale = transform().localScale;
    if (traits_.managedCollider) {
        if (!boxCollider2D) boxCollider2D = GetComponent<engine::TapArea>();
        SetCollider(false);  // on only while a dish waits
    }
    workDuration = MachineDataSource::GetMachineWorkTime(id, ReadsEventData(), workDuration);
    // Fetched before ApplyStartupLook, which sets the skin through this controller and skips it
    // when there is none.
    animationController = GetComponent<MachineAnimationController>();
    engine::Vec3 at = clockPos ? clockPos->transform().position() : transform().position();
    at.z -= 1;
    activeClock = MachineClockController::Spawn(clockTemplate, at);
    ApplyStartupLook();
}

void BurnTimerMachine::ApplyStartupLook() {
    if (auto* s = MachineDataSource::ByLevel(machineSprites, StationLevel()); s && machineSprite) machineSprite->sprite = *s;
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

bool BurnTimerMachine::FillIngredent() {
    // One dish at a time: a cooking, ready or burned dish has to leave before the next ingredient
    // is accepted.
    if (state != MachineStates::Standby) return false;
    state = MachineStates::Working;
    timeRemain = workDuration;
    if (traits_.antiOverCookAtFill && BurnItemActive(ItemType::Anti_OverCook)) AntiOverCookItemState();
    if (BurnItemActive(ItemType::Instant_Cook)) {
        // The total changes along with the remaining time, so the dial starts empty instead of
        // nearly full.
        workDuration = timeRemain = kBurnInstantCookTime;
        engine::Vec3 at = transform().position();
        if (traits_.instantEffectRaised) at.z -= 1;
        StationFx::SpawnEffect(instantCookEffect, at);
    }
    OnFillAnimation();
    StationFx::PlaySfx(processSfx);
    if (traits_.cookingSound) FoodMakingSound();
    if (traits_.colliderOffAtFill) SetCollider(false);
    return true;
}

void BurnTimerMachine::Complete() {
    state = MachineStates::Completed;
    if (traits_.cookingSound) FoodCompletedSound();
    OnReadyAnimation();
    SetCollider(true);
    // The tier is read anew for each finished dish. burnTime keeps the full length, which the dial
    // divides by and the second chance restores.
    burnTime = timeRemain = BurnTimeForTier(PlayerClassifyController::GetPlayerTier());
    StationFx::PlaySfx(completeSfx);
    // With this item active, Update never advances the burn countdown, so there is nothing for the
    // clock to show.
    if (BurnItemActive(ItemType::Anti_OverCook)) HideClock();
}

void BurnTimerMachine::Burn() {
    state = MachineStates::Burned;
    HideClock();
    OnBurnAnimation();
    StationFx::PlaySfx(burnSfx);
    const engine::Vec3 raised = transform().position() + engine::Vec3{0, 1, 0};
    const int condition = MachineDataSource::CurrentConditionType();
    auto* hooks = hooks_.Get();
    // Condition 1 is reported through the level hooks and takes its position from the traits;
    // other conditions go out as a bus message, if a bus exists. OnFoodBurned follows in both
    // cases.
    if (condition == 1) {
        if (hooks) hooks->SendMessageBurnedViolate(traits_.violateRaised ? raised : transform().position());
    } else if (auto* bus = MessageManager::instance()) {
        bus->SendMessage(Message(CookingMessageType::OnFoodBurned,
                                 {condition, raised, engine::Ref<engine::Object>(static_cast<engine::Object*>(this))}));
    }
    if (auto* h = hooks_.Get()) h->OnFoodBurned(foodId);
}

void BurnTimerMachine::Update() {
    if (!isPlaying) {
        if (auto* a = animationController.get()) a->Pause();
        return;
    }
    const float dt = engine::Time::deltaTime();
    switch (state) {
        case MachineStates::Working:
            timeRemain -= dt;
            SetClockFill(timeRemain, workDuration, true);
            if (timeRemain <= 0) Complete();
            break;
        case MachineStates::Completed:
            // The hook comes before the item check, so a station kind can end the frame even when
            // burning is switched off.
            if (CompletedFrame()) break;
            // The countdown is only held: timeRemain keeps its value and runs on from there if the
            // item stops being active.
            if (BurnItemActive(ItemType::Anti_OverCook)) break;
            timeRemain -= dt;
            SetClockFill(timeRemain, burnTime, false);
            if (timeRemain <= 0) Burn();
            break;
        default: break;
    }
}

bool BurnTimerMachine::HandOverDish() {
    for (auto& ref : plates) {
        auto* plate = ref.get();
        if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
        // Only MergePlate adds the dish as an ingredient; the other hand-over kinds store it as a
        // cooked dish.
        bool took = traits_.handOver == BurnTimerTraits::HandOver::MergePlate ? plate->AddIngredient(foodId)
                                                                              : plate->StoreCookedFood(foodId);
        if (took) {
            state = MachineStates::Standby;
            OnEmptiedAnimation();
            HideClock();
            return true;
        }
    }
    return false;
}

// Always returns true, so ServeFood can pass it on as its own result.
bool BurnTimerMachine::Emptied() {
    if (traits_.hideEffectOnLeave) HideAntiOverCookEffect();
    SetCollider(false);
    clickTimeStamp = StationFx::Now();
    return true;
}

bool BurnTimerMachine::ServeFood() {
    const float now = StationFx::Now();
    if (state == MachineStates::Burned) {
        // A burned dish needs two taps less than 0.5 s apart: after one at 10.0 s, a tap at 10.4
        // tosses it, while one at 10.6 only opens a new window.
        if (now - clickTimeStamp < kDoubleTapWindow) {
            TossFood();
            return Emptied();
        }
        clickTimeStamp = now;
        return false;
    }
    if (state == MachineStates::Completed && HandOverDish()) return Emptied();
    clickTimeStamp = now;
    return false;
}

// Frees the station even when no trash bin is found. The tap area, the effect and the tap time are
// left to Emptied, which ServeFood calls next.
void BurnTimerMachine::TossFood() {
    state = MachineStates::Standby;
    OnEmptiedAnimation();
    HideClock();
    if (auto* bin = engine::FindObjectOfType<TrashBinController>()) bin->TossTrash(TossedFoodId());
}

void BurnTimerMachine::BackToWorkingStatus() {
    state = MachineStates::Completed;
    OnSecondChanceAnimation();
    if (traits_.colliderOnAtSecondChance) SetCollider(true);
    // After a burn timeRemain is zero or less, so without this reset the next playing frame could
    // burn the dish again.
    timeRemain = burnTime;
}

void BurnTimerMachine::OnSelect(int /*finger*/) {
    if (!isPlaying) return;
    if (traits_.popOnTap) StationFx::Pop(gameObject(), originScale, 1.05f, StationFx::Key("Machine", 101, true));
    ServeFood();
}

}  // namespace jambry
