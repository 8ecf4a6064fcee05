// SPDX-License-Identifier: MIT
#pragma once
// What one engine quality level means for the rest of the program.

namespace Velmara3D::UI::Settings {

struct QualityLevel {
    // Index into the sky, time and weather system's list of quality presets.
    int environmentQuality = 0;
};

}  // namespace Velmara3D::UI::Settings
