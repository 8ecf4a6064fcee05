// SPDX-License-Identifier: MIT
#pragma once
// Angle helpers of the flight code, in degrees. Pure functions; any thread.

#include "engine/math/Vector.h"

namespace Tolvik::VavodIdudazore::Utility {

// Wraps an angle into [-180, 180]: 180 and -180 stay, 540 gives -180, 181
// gives -179. An infinite angle is returned unchanged (nothing can be
// subtracted from it); NaN stays NaN.
float Inferiorize(float degrees);
engine::Vector2 Inferiorize(engine::Vector2 degrees);

// The remainder of the angle divided by 360 with the angle's sign: -30 stays
// -30, 370 gives 10, -370 gives -10.
float NormalizeAngle(float degrees);
engine::Vector2 NormalizeAngle(engine::Vector2 degrees);

}  // namespace Tolvik::VavodIdudazore::Utility
