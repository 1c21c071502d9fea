/*
 * Polls a station and turns its state and timers into a picture. Awake resolves the station, the
 * renderer and the picture names, keeping whatever was already set. LateUpdate then asks LookOf
 * for the current look and touches the renderer only when visibility or look has changed.
 */
#include "stations/StationFoodView.h"

#include "engine/GameObject.h"

#include <fmt/format.h>

namespace jambry {

StationFoodView::Look StationFoodView::LookOf(const Machine& m) {
    switch (m.state) {
        case MachineStates::Working: {
            const float done = m.workDuration > 0 ? 1 - m.timeRemain / m.workDuration : 1.f;
            // With a workDuration of 8, 5 s left gives 0.375 and Raw; 4 s left gives exactly 0.5,
            // which already counts as Cooking.
            return done < kRawShare ? Look::Raw : Look::Cooking;
        }
        case MachineStates::Completed: {
            // Dispensers and protected dishes have no countdown: they stay ready.
            if (m.burnTime <= 0) return Look::Ready;
            const float burnt = 1 - m.timeRemain / m.burnTime;
            // With a burnTime of 8, 2 s left is exactly 0.75 and still Ready; Warning starts below
            // that.
            return burnt > kWarningShare ? Look::Warning : Look::Ready;
        }
        case MachineStates::Burned: return Look::Burned;
        default: return Look::None;
    }
}

void StationFoodView::Awake() {
    if (!machine) {
        auto* parent = gameObject()->parent();
        machine = parent ? parent->GetComponent<Machine>() : nullptr;
    }
    if (!picture) picture = GetComponent<engine::SpriteRenderer>();
    if (sprites.empty()) {
        if (food.empty() && machine) food = fmt::format("food_{}", machine->foodId);
        // The order must follow the values of Look, which LateUpdate uses as the index.
        for (const char* s : {"raw", "cooking", "ready", "warning", "burned"}) sprites.push_back(food + "_" + s);
    }
}

void StationFoodView::LateUpdate() {
    auto* m = machine.get();
    auto* r = picture.get();
    if (!m || !r) return;
    const Look look = LookOf(*m);
    const bool hide = look == Look::None;
    if (hide != hidden_) {
        r->color.a = hide ? 0.f : 1.f;
        hidden_ = hide;
    }
    // shown_ starts as None, so the first visible look sets a sprite. It is kept while hidden, so
    // the same look coming back needs only the alpha.
    if (!hide && look != shown_) {
        const auto i = static_cast<size_t>(look);
        if (i < sprites.size()) r->sprite = sprites[i];
        shown_ = look;
    }
}

}  // namespace jambry
