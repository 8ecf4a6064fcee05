// SPDX-License-Identifier: MIT
#pragma once
// The easing curves a tween can follow. In* start slowly, Out* end slowly,
// InOut* do both; Back overshoots, Elastic oscillates, Bounce rebounds.
// After Linear, each family lists In, Out, InOut in that order.

namespace engine {

enum class EaseType {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The easing a tween uses when none is named.
inline constexpr EaseType kDefaultEase = EaseType::OutQuad;

}  // namespace engine
