// SPDX-License-Identifier: MIT
#pragma once

namespace Velmara3D::CameraManagements {

// The anti-aliasing setting ("graphics-aa" 0..4) applied to every in-game camera.
enum class AntialiasingMode { None = 0, FXAA = 1, TAA = 2, SMAA = 3, DLSS = 4 };

}  // namespace Velmara3D::CameraManagements
