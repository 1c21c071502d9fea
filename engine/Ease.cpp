/*
 * Maps a progress value t to an eased one by closed formulas, with no state between calls.
 * Evaluate settles both ends first, so the formulas see only 0 < t < 1, then picks one by enum
 * value. The in-out curves join two half-size pieces that meet at 0.5, and the bounce and elastic
 * curves go through shared helpers.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    // The quarter-period shift puts the sine at -1 when t is 1, so the curve ends at 1.
    const float s = period / 4;
    t -= 1;
    return -(std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float OutElastic(float t, float period) {
    const float s = period / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

}  // namespace

float EaseCurve::Evaluate(Ease ease, float t) {
    // A plain t <= 0 would be false for NaN. These two tests also make the ends exact: InExpo's
    // formula alone gives 2^-10 at 0.
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: { float u = 1 - t; return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u; }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
        case Ease::InOutQuart: { float u = 1 - t; return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = 1 - t; return 1 - u * u * u * u * u; }
        case Ease::InOutQuint: { float u = 1 - t; return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u; }
        case Ease::InExpo: return std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Dips to about -0.1 near t = 0.42 before rising.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            float u = t * 2;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            // Shifts the second half to [-1, 0): at t = 0.5, u is -1 and the result is (-1 + 2) /
            // 2 = 0.5.
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic: return InElastic(t, 0.3f);
        case Ease::OutElastic: return OutElastic(t, 0.3f);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(t * 2, 0.45f) / 2 : (OutElastic(t * 2 - 1, 0.45f) + 1) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then acts as Linear.
    return t;
}

}  // namespace engine
