/*
 * Connects a station to the message bus, its animation and its cooking sound. It listens for the
 * game end only while enabled, and that message clears isPlaying, which no method here sets again.
 */
#include "stations/Machine.h"

#include "core/AudioController.h"
#include "core/MessageManager.h"
#include "engine/Routine.h"

namespace jambry {

namespace {
// The parameters are taken by value because the coroutine outlives its caller; the source is
// checked again after the wait, as it may be gone by then.
engine::Routine PlayAfter(engine::Ref<engine::AudioSource> source, std::string clip) {
    co_await engine::WaitForSeconds(0.15f);
    if (auto* s = source.get()) s->PlayOneShot(clip);
}

bool StationSoundOn() {
    auto* audio = AudioController::instance();
    return audio && audio->SFX();
}
}  // namespace

void Machine::Handle(const Message& /*message*/) { isPlaying = false; }

void Machine::OnEnable() {
    if (auto* bus = MessageManager::instance()) bus->AddSubcriber(CookingMessageType::OnGameEnd, this);
    // Looked up on every enable, so a reference set beforehand is replaced.
    animationController = GetComponent<MachineAnimationController>();
}

void Machine::OnDisable() {
    if (auto* bus = MessageManager::instance()) bus->RemoveSubcriber(CookingMessageType::OnGameEnd, this);
}

void Machine::FoodMakingSound() {
    if (!StationSoundOn() || foodMaking.empty() || !sfxSource) return;
    StartRoutine(PlayAfter(sfxSource, foodMaking));
}

void Machine::FoodCompletedSound() {
    if (!StationSoundOn() || foodMaking.empty() || !sfxSource) return;
    sfxSource->clip = foodMaking;
    sfxSource->Stop();
}

void Machine::PlayAnim(const std::string& anim, bool loop) {
    if (auto* a = animationController.get()) a->PlayAnimation(anim, loop);
}

// A clock made by MachineClockController::Spawn sits under the scene's canvas, not under the
// station, so destroying the station alone would leave it behind.
void Machine::OnDestroy() {
    if (auto* c = activeClock.get()) c->Dispose();
}

}  // namespace jambry
