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
    engine::Log::Error("Level play: no current level; playing a default level");
    return fallback;
}

int CurrentLevel::State() { return Get().LevelState(); }

float CurrentLevel::CustomerSpeed() {
    const LevelData& level = Get();
    float speed = level.GetCustomerSpeed();
    if (!(speed > 0) || !std::isfinite(speed)) {
        engine::Log::Warning("Level {}-{}: customer speed {} is not usable; walking at {}", level.chapter, level.id,
                             speed, DefaultCustomerSpeed);
        return DefaultCustomerSpeed;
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
