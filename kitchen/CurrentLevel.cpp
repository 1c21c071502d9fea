/*
 * Gives level play one place to read the current level and its customer timings. The getters go
 * through Get, so they work on the default record too when no level is set. Out-of-range values
 * are replaced in the returned result only, never in the level record, and are logged at each
 * call.
 */
#include "kitchen/CurrentLevel.h"

#include "core/LevelDataController.h"
#include "engine/Log.h"

#include <cmath>

namespace jambry {

bool CurrentLevel::Has() {
    auto* store = LevelDataController::instance.get();
    return store && store->currentLevel.has_value();
}

const LevelData& CurrentLevel::Get() {
    auto* store = LevelDataController::instance.get();
    if (store && store->currentLevel) return *store->currentLevel;
    static const LevelData fallback{};
    static bool logged = false;
    // The error is logged once per run, since Get is called by each getter and would repeat it.
    if (!logged) engine::Log::Error("Level play: no current level; playing a default level");
    logged = true;
    return fallback;
}

int CurrentLevel::State() { return Get().LevelState(); }

float CurrentLevel::CustomerSpeed() {
    const LevelData& level = Get();
    float speed = level.GetCustomerSpeed();
    // Written as a negation so that NaN is caught as well. Zero, negative and non-finite speeds
    // become 2, while a small positive one such as 0.05 goes on to the next check and becomes 0.1.
    if (!(speed > 0) || !std::isfinite(speed)) {
        engine::Log::Warning("Level {}-{}: customer speed {} is not usable; walking at {}", level.chapter, level.id,
                             speed, DefaultCustomerSpeed);
        return DefaultCustomerSpeed;
    }
    if (speed < MinCustomerSpeed) {
        engine::Log::Warning("Level {}-{}: customer speed {} is too slow; walking at {}", level.chapter, level.id, speed,
                             MinCustomerSpeed);
        return MinCustomerSpeed;
    }
    return speed;
}

int CurrentLevel::CustomerWaitTime() {
    const LevelData& level = Get();
    int wait = level.GetCustomerWaitTime();
    if (wait < 1) {
        engine::Log::Warning("Level {}-{}: customer wait time {} s is too short; waiting 1 s", level.chapter,
                             level.id, wait);
        return 1;
    }
    return wait;
}

}  // namespace jambry

namespace jambry {

int CurrentLevel::CustomerAppearInterval() {
    const LevelData& level = Get();
    int interval = level.GetCustomerAppearInterval();
    // Only the upper end is bounded: 900 becomes 600, but zero or a negative interval is returned
    // unchanged.
    if (interval > MaxAppearInterval) {
        engine::Log::Warning("Level {}-{}: customer interval {} s is too long; {} s", level.chapter, level.id, interval,
                             MaxAppearInterval);
        return MaxAppearInterval;
    }
    return interval;
}

}  // namespace jambry
