// SPDX-License-Identifier: MIT
#pragma once
// The leader line of a label, drawn each late update in its label's style:
//
//   foldedLine   from the point (i, j) out to where the ray from the layer's
//                centre through it meets the elliptic baseline (p, q), then
//                horizontally away from the centre; the name sits at the end,
//                reading outward (left-aligned on the right half, right-
//                aligned on the left half).
//   upperLabel   straight up from the point; the name centred above the end.
//   singleLine   from the point to the baseline; the name just beyond.
//   labelOnly    no line; the name at the point.
//
// The name's rect is kept whole inside the layer.
// Every style but upperLabel decides `outOfBaseline`: the point lies outside
// the ellipse x²/a² + y²/b² = 1 (its centre and rim count as inside).
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Functions::Inspection {

class Description;
class LineDrawer;

class DescriptionLine : public engine::Component {
  public:
    engine::Ref<Description> description;
    engine::Ref<LineDrawer> line;
    bool outOfBaseline = false;
    // From the last drawing: the ellipse's half-axes, the line's start and
    // where it meets the ellipse.
    float a = 0, b = 0, i = 0, j = 0, p = 0, q = 0;

    // Where the ray from the centre through `point` meets the ellipse with
    // half-axes (a, b), and whether `point` lies outside it.
    struct BaselineHit {
        engine::Vector2 onEllipse;
        bool outOfBaseline = false;
    };
    static BaselineHit MeetBaseline(engine::Vector2 point, float a, float b);

    // Draws now (lays the line and places the name's rect).
    void Draw();

    void LateUpdate() override { Draw(); }

  private:
    void PlaceName(engine::Vector2 at, float side, bool centred, float upward);
};

}  // namespace Velmara3D::Functions::Inspection
