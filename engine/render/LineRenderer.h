// SPDX-License-Identifier: MIT
#pragma once
// A polyline through `positions`, drawn as a flat ribbon `width` metres wide
// that turns to face the camera. Positions are world coordinates when
// `useWorldSpace`, else local to the object's transform. Fewer than two
// positions draw nothing. Colour alpha below 1 blends.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::render {

class LineRenderer : public Component {
  public:
    std::vector<Vector3> positions;
    float width = 0.1f;
    Color color = Color::White();
    bool useWorldSpace = true;
    // Also joins the last position back to the first.
    bool loop = false;

    size_t positionCount() const { return positions.size(); }
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    void SetPosition(size_t i, Vector3 p) {
        if (i < positions.size()) positions[i] = p;
    }
};

}  // namespace engine::render
