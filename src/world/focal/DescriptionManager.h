// SPDX-License-Identifier: MIT
#pragma once
// A label layer: a full-screen rect of an interface canvas under which the
// labels of focal points are created. Label positions are measured from its
// centre. The scene has one for the site's points; the building-inspection
// mode has its own. At most one label of a layer has its detail open.
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace Velmara3D::Functions::Inspection {

class Description;

class DescriptionManager : public engine::Component {
  public:
    // Share of the layer's width and height that the elliptic baseline spans.
    float viewportRatio = 0.7f;
    // Length of the horizontal end of a folded leader line, canvas units.
    float horizontalLineLength = 60;
    // Gap between a line's end and its text, canvas units.
    float labelSpace = 6;
    // Every label created in this layer (dead entries read as none).
    std::vector<engine::Ref<Description>> currentActiveDescriptions;
    engine::Ref<engine::render::Camera> _main;  // taken at start

    // Size of the layer's rect; (0, 0) on an object without one.
    engine::Vector2 ViewportSize() const;
    // Half-axes of the elliptic baseline.
    engine::Vector2 ellipticBaseLine() const { return ViewportSize() * (viewportRatio / 2); }

    void CloseAllDetails();

    void Start() override;
};

}  // namespace Velmara3D::Functions::Inspection
