/*
 * Turns linear progress into eased progress for the curve an enum value picks, and gives each
 * curve's name. The selector clamps its input, then evaluates the curve in place, through a small
 * helper, or through a template that mirrors an in curve into its in-out form. Nothing here keeps
 * state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Overshoot of the back curves: about 10% past the end value at its peak.
constexpr float kBack = 1.70158f;
// InOut halves its curve, and the dip with it. This larger constant makes the inner curve dip to
// about -0.2, so the halved one still reaches about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

float InBack(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}
// InBack mirrored, 1 - InBack(1 - t). At t = 0.5, u is -0.5 and the result is about 1.088, already
// past the end value.
float OutBack(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}
// The max keeps a negative value out of the root, which would give NaN.
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float OutCirc(float t) {
    const float u = t - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - u * u));
}

// Mirrors an "in" curve into its in-out form.
template <class F>
float InOut(F in, float t) {
    // The halves meet at 0.5 because in(1) is 1. With x * x, t = 0.25 gives 0.125 and t = 0.75
    // gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOut([](float x) { return x * x; }, t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic:
            return InOut([](float x) { return x * x * x; }, t);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint:
            return InOut([](float x) { return x * x * x * x * x; }, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOut([](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); }, t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOut(InCirc, t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
    }
    return "Unknown";
}

}  // namespace engine
