// SPDX-License-Identifier: MIT
#pragma once
// One queued debug drawing: a line or a solid dot, in world units.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "src/app/GizmoType.h"

namespace Velmara3D::Debugging {

struct Gizmo {
    engine::Vector3 pos1;  // line start, or dot centre
    engine::Vector3 pos2;  // line end; zero for a dot
    float r = 0;           // dot radius; 0 for a line
    engine::Color color;
    GizmoType gizmoType = GizmoType::Line;

    Gizmo() = default;
    // A line from `from` to `to`.
    Gizmo(engine::Vector3 from, engine::Vector3 to, engine::Color c)
        : pos1(from), pos2(to), r(0), color(c), gizmoType(GizmoType::Line) {}
    // A dot at `centre` with radius `radius`.
    Gizmo(engine::Vector3 centre, float radius, engine::Color c)
        : pos1(centre), pos2(), r(radius), color(c), gizmoType(GizmoType::Dot) {}
};

}  // namespace Velmara3D::Debugging
