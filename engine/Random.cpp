#include "engine/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

RandomState& Rng() {
    static RandomState s;
    return s;
}

std::uint32_t Next() {
    auto& s = Rng();
    std::lock_guard lock(s.mutex);
    return static_cast<std::uint32_t>(s.engine());
}

// Uniform in [0, 1], 24 bits: every value is exact in a float.
float Unit() {
    constexpr double kTop = 16777215.0;  // 2^24 - 1
    return static_cast<float>(static_cast<double>(Next() >> 8) / kTop);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    auto& s = Rng();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely: draws at or above the last whole multiple of
    // span below 2^32 are thrown away.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    do {
        x = Next();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float maxInclusive) {
    float lo = min < maxInclusive ? min : maxInclusive;
    float hi = min < maxInclusive ? maxInclusive : min;
    float v = lo + (hi - lo) * Unit();
    return v > hi ? hi : (v < lo ? lo : v);
}

float Random::value() { return Unit(); }

Vec2 Random::insideUnitCircle() {
    while (true) {
        float x = Unit() * 2.0f - 1.0f;
        float y = Unit() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

}  // namespace engine
