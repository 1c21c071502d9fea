/*
 * Gives stations and trays their tap feedback through stateless helpers: two-step tweens, timed
 * effect copies, sounds and the starting look of a tray. Pop and Hop take the rest scale or
 * position from the caller, who must record it before any tween runs. Key supplies the ids for
 * those tweens, and its serial is the one piece of state kept between calls.
 */
#include "stations/StationFx.h"

#include "core/AudioController.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "stations/MachineDataSource.h"

#include <fmt/format.h>

namespace jambry {

std::string StationFx::Key(const std::string& prefix, int randomTop, bool withTime) {
    // A random number and the time alone can repeat (two stations tapped in one frame); the serial
    // keeps every key unique to its station and use.
    static unsigned long long serial = 0;
    int r = engine::Random::Range(0, randomTop);
    // With prefix "Topping", a drawn 42 and the third key of the run, this gives "Topping42#3".
    if (!withTime) return fmt::format("{}{}#{}", prefix, r, ++serial);
    return fmt::format("{}{}{}#{}", prefix, r, engine::Time::time(), ++serial);
}

// The way back ends at origin and not at the scale found when the call came, so repeated pops
// cannot add up. z keeps its value throughout.
void StationFx::Pop(engine::GameObject* obj, engine::Vec3 origin, float factor, const std::string& key) {
    if (!obj) return;
    // The tween outlives this call and the object may be gone when it completes, so the callback
    // holds a Ref and checks it.
    engine::Ref<engine::GameObject> target(obj);
    engine::Tweens::Scale(obj, {origin.x * factor, origin.y * factor, origin.z}, 0.1f)
        .SetEase(engine::Ease::OutQuint)
        .SetId(key)
        .OnComplete([target, origin, key] {
            // The second half carries the same key, so one id covers the whole pop.
            if (auto* o = target.get()) engine::Tweens::Scale(o, origin, 0.1f).SetEase(engine::Ease::InQuint).SetId(key);
        });
}

void StationFx::Hop(engine::GameObject* obj, engine::Vec3 origin, const std::string& key) {
    if (!obj) return;
    engine::Ref<engine::GameObject> target(obj);
    // x and y are relative to origin, but z is set to -2 outright; the return move restores
    // origin.z.
    engine::Tweens::MoveLocal(obj, {origin.x, origin.y + 0.32f, -2.0f}, 0.1f)
        .SetEase(engine::Ease::OutQuint)
        .SetId(key)
        .OnComplete([target, origin, key] {
            if (auto* o = target.get())
                engine::Tweens::MoveLocal(o, origin, 0.1f).SetEase(engine::Ease::InQuint).SetId(key);
        });
    // Runs as soon as the first move has been started, without waiting for the object to land.
    if (auto* audio = AudioController::instance()) audio->Vibrate();
}

engine::GameObject* StationFx::SpawnEffect(const engine::Template& effect, engine::Vec3 worldPosition) {
    if (!effect) return nullptr;
    auto* copy = engine::Instantiate(effect, worldPosition);
    // The returned pointer is good only until this timed destroy, so callers should not keep it
    // longer.
    if (copy) engine::Destroy(copy, 2.0f);
    return copy;
}

void StationFx::PlaySfx(const std::string& clip) {
    if (auto* audio = AudioController::instance()) audio->PlaySfx(clip);
}

bool StationFx::ShowTray(engine::GameObject* tray, int ingredientId, bool isEvent, const std::vector<std::string>& sprites,
                         engine::Ref<engine::SpriteRenderer>& renderer) {
    const bool unlocked = MachineDataSource::IsIngredientUnlocked(ingredientId, isEvent);
    // renderer is the caller's own reference, so a renderer found here is kept for later use.
    if (!renderer) renderer = tray->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (unlocked) {
        int level = MachineDataSource::GetIngredientLevel(ingredientId, isEvent);
        // Without a picture for this level the renderer keeps the one it has.
        if (auto* s = MachineDataSource::ByLevel(sprites, level); s && renderer) renderer->sprite = *s;
    } else if (tray->childCount() > 0) {
        // Only the child is switched off; the tray object itself stays active.
        tray->GetChild(0)->SetActive(false);
    }
    return unlocked;
}

float StationFx::Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace jambry
