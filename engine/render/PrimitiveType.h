// SPDX-License-Identifier: MIT
#pragma once
// Built-in shapes a MeshRenderer can draw without a mesh of its own. All are
// centred on the object's origin with unit size: the box spans -0.5..0.5 on
// every axis, the plane is 1 x 1 on x and z facing +y, the cylinder has
// radius 0.5 and height 1 along y, the quad is 1 x 1 on x and y facing -z.

namespace engine::render {

enum class PrimitiveType { Box, Plane, Cylinder, Quad };

}  // namespace engine::render
