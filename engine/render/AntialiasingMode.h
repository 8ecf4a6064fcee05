// SPDX-License-Identifier: MIT
#pragma once
// How a camera smooths edges. The drawing backend maps each mode to what the
// graphics context offers (multisampling with as many samples as it allows,
// see SamplesForAntialiasing); on the null backend the mode is only stored.

namespace engine::render {

enum class AntialiasingMode {
    None = 0,
    FastApproximate = 1,
    Temporal = 2,
    SubpixelMorphological = 3,
};

// Multisample count the GL backend uses for `mode` when the context allows at
// most `maxSamples` (GL_MAX_SAMPLES): 0 (off) for None, 2 for FastApproximate,
// 4 for Temporal and SubpixelMorphological, never above `maxSamples`; a
// context that allows fewer than 2 gives 0.
int SamplesForAntialiasing(AntialiasingMode mode, int maxSamples);

}  // namespace engine::render
