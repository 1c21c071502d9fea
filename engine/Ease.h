#pragma once
// Easing curves of the tween layer (the usual Penner set). Every curve maps 0 to exactly 0 and
// 1 to exactly 1; back, elastic and bounce overshoot or bounce in between.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,          // overshoot 1.70158 (in-out: 1.70158 * 1.525)
    InElastic, OutElastic, InOutElastic, // amplitude 1, period 0.3 (in-out: 0.45)
    InBounce, OutBounce, InOutBounce,
};

class EaseCurve {
public:
    // The eased value of t in [0, 1]; t outside is clamped.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
