// SPDX-License-Identifier: MIT
#pragma once
// A 2D polyline of image segments under its own rect: one child "Line" per
// pair of consecutive vertices, pooled, so segments are created or destroyed
// only when the number of vertices changes. Vertices are anchored positions
// in the drawer's rect (canvas units). Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Functions::Inspection {

class LineDrawer : public engine::Component {
  public:
    std::vector<engine::Vector2> vertices;
    float lineWidth = 2;  // canvas units
    engine::Color lineColor = engine::Color::White();
    // The segments, in vertex order.
    std::vector<engine::Ref<engine::Object>> objectPool;

    // Replaces the vertices and redraws.
    void SetVertices(std::vector<engine::Vector2> v);
    // Fits the pool to the vertices (none below two) and lays every segment
    // from its vertex to the next: size (length, lineWidth), centred on the
    // midpoint, turned by the pair's angle.
    void RedrawLines();

    void Start() override { RedrawLines(); }
};

}  // namespace Velmara3D::Functions::Inspection
