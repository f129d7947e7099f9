#pragma once
// Easing curves: each maps the linear progress t in [0, 1] to an eased progress with
// f(0) = 0 and f(1) = 1. The "back" curves leave [0, 1] on purpose (a small overshoot).
//
// The default easing of every tween and sequence is OutQuad: it starts at full speed and
// slows to a stop, which reads as a natural settle for interface motion and never
// overshoots, so presets that name no easing stay inside their start and end values.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    InCirc,
    OutCirc,
    InOutCirc,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);
// "Linear", "OutBack"... for log lines.
std::string_view EaseName(Ease ease);

}  // namespace engine
