/*
 * Gives pointers their shared placing, back-key hold, queued reveal and single close. Reveal hides
 * the parts and takes a turn number from a shared counter; RevealAfter sits out the delay, then
 * waits until MustWait finds no pointer showing and no earlier one waiting.
 */
#include "kitchen/tutorials/PointerOverlay.h"

#include "core/AudioController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace jambry {

void PointerOverlay::PlaceAt(engine::GameObject* obj, engine::Vec3 at, engine::Vec2 offset) {
    if (!obj) return;
    const float z = obj->transform().position().z;
    obj->transform().SetPosition({at.x + offset.x, at.y + offset.y, z});
}

void PointerOverlay::PlaceOver(engine::GameObject* obj, const engine::GameObject* target, engine::Vec2 offset) {
    if (obj && target) PlaceAt(obj, target->transform().position(), offset);
}

void PointerOverlay::PlaySound(const std::string& clip) const {
    if (auto* audio = AudioController::instance(); audio && !clip.empty()) audio->PlaySfx(clip);
}

void PointerOverlay::LockBack(const char* holder) {
    // A second hold would overwrite the first token, which could then not be released.
    if (back_ == 0) back_ = BackLock::Hold(holder);
}

void PointerOverlay::ShowChildren(bool on) {
    for (auto& c : children)
        if (auto* obj = c.get()) obj->SetActive(on);
}

void PointerOverlay::Reveal(float delay, std::function<void()> then) {
    revealed_ = false;
    ShowChildren(false);
    // The turn counts from opening, but only pointers past their delay queue. If turn 1 has a 1 s
    // delay and turn 2 has 0.25 s, turn 2 shows first and turn 1 waits for it to close.
    turn_ = ++nextTurn_;
    StartRoutine(RevealAfter(delay, std::move(then)));
}

bool PointerOverlay::MustWait() const {
    for (auto* other : engine::FindObjectsOfType<PointerOverlay>()) {
        // A closed pointer no longer blocks the others, even before it is destroyed.
        if (other == this || other->closed_) continue;
        if (other->showing() || (other->waiting_ && other->turn_ < turn_)) return true;
    }
    return false;
}

engine::Routine PointerOverlay::RevealAfter(float delay, std::function<void()> then) {
    co_await engine::WaitForSeconds(delay);
    waiting_ = true;
    co_await engine::WaitWhile([this] { return MustWait(); });
    waiting_ = false;
    ShowChildren(true);
    revealed_ = true;
    if (then) then();
}

bool PointerOverlay::BeginClose() {
    if (closed_) return false;
    closed_ = true;
    return true;
}

void PointerOverlay::Missing(const char* what) { engine::Log::Warning("Tutorial pointer: no {} template; skipped", what); }

}  // namespace jambry
