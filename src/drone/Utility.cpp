// SPDX-License-Identifier: MIT
#include "src/drone/Utility.h"

#include <cmath>

namespace Tolvik::VavodIdudazore::Utility {

// Brings angles in degrees into range by division instead of repeated subtraction, one axis at a
// time for vectors.
float Inferiorize(float d) {
    if (d > 180) {
        const float k = std::trunc((d - 180) / 360 + 1);
        // An infinite d makes k infinite, and subtracting it would turn d into NaN.
        if (std::isfinite(k)) d -= 360 * k;
    }
    if (d < -180) {
        const float k = std::trunc((-180 - d) / 360 + 1);
        if (std::isfinite(k)) d += 360 * k;
    }
    return d;
}

engine::Vector2 Inferiorize(engine::Vector2 d) { return {Inferiorize(d.x), Inferiorize(d.y)}; }

float NormalizeAngle(float d) { return std::fmod(d, 360.0f); }

engine::Vector2 NormalizeAngle(engine::Vector2 d) { return {NormalizeAngle(d.x), NormalizeAngle(d.y)}; }

}  // namespace Tolvik::VavodIdudazore::Utility
