// SPDX-License-Identifier: MIT
#include "src/world/roads/RoadNetEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using engine::Vector3;

namespace {
// Measures a straight road between two nodes: whether a world point lies on its surface, how far
// it is from the centre segment, and which position belongs to a proportion or a number of metres.
// The geometry is computed from the nodes' current positions on every call, so it follows nodes
// that move. The kept state is the timer and last mid-point, with which Update lets the edge's
// object follow its ends. GetDistanceAndProportion and the position getters dereference both ends
// unchecked, so callers need set ends, whereas IsPointOnRoad returns false without them.
constexpr float kSmallestPositive = std::numeric_limits<float>::min();
constexpr float kCenterMoveMetres = 0.001f;
}  // namespace

Vector3 RoadNetEdge::LineVector() const {
    if (!point1 || !point2) return {};
    return point2->PointPosition() - point1->PointPosition();
}

namespace {
Vector3 LineNormalOf(Vector3 v, float areaWidth) {
    // With z at 0 the quotient below would divide by zero, and the z axis is already
    // perpendicular. Otherwise v = (3, 0, 4) gives (1, 0, -0.75), normalized (0.8, 0, -0.6), whose
    // dot product with v is 0.
    if (v.z == 0) return {0, 0, areaWidth};
    return Vector3{1, 0, -v.x / v.z}.Normalized() * areaWidth;
}
Vector3 FaceNormalOf(Vector3 v, float areaWidth) {
    Vector3 n = Vector3::Cross(v, LineNormalOf(v, areaWidth)).Normalized();
    // The cross product points up or down depending on which end is point1; flipping it makes the
    // normal independent of that order.
    if (Vector3::Dot(n, Vector3::Up()) < 0) n = -n;
    return n;
}
}  // namespace

Vector3 RoadNetEdge::LineNormal() const { return LineNormalOf(LineVector(), areaWidth); }
Vector3 RoadNetEdge::FaceNormal() const { return FaceNormalOf(LineVector(), areaWidth); }

float RoadNetEdge::Length() const { return LineVector().Magnitude(); }

bool RoadNetEdge::IsPointOnRoad(Vector3 p) const {
    if (!point1 || !point2) return false;
    return IsPointOnRoadBetween(point1->PointPosition(), point2->PointPosition(), p);
}

bool RoadNetEdge::IsPointOnRoadBetween(Vector3 a, Vector3 b, Vector3 p) const {
    const Vector3 line = b - a;
    const float lengthSq = line.SqrMagnitude();
    // Coinciding ends leave no segment to project on (t would be 0/0).
    if (lengthSq < kSmallestPositive) return false;
    const float length = std::sqrt(lengthSq);
    const float r = std::max({length, areaWidth, upTolerance, downTolerance});
    if (Vector3::Distance(p, a) > r && Vector3::Distance(p, b) > r) return false;

    const Vector3 n = FaceNormalOf(line, areaWidth);
    const Vector3 v = p - a;
    const float nSq = n.SqrMagnitude();
    // u is p's offset from a, projected onto the road plane. A zero normal, as areaWidth 0 gives,
    // defines no plane, so the offset is kept whole and the height test below is skipped.
    const Vector3 u = nSq < kSmallestPositive ? v : v - n * (Vector3::Dot(v, n) / nSq);
    const Vector3 w = v - u;
    const float wSq = w.SqrMagnitude();
    if (wSq > 0) {
        const float wUp = Vector3::Dot(w, Vector3::Up());
        // A height step that is horizontal has no finite height: not on the road.
        if (wUp == 0) return false;
        // Turns the step along the normal into a signed vertical height. On a 45 degree slope a
        // point 1 above the surface has w of length 0.707 and wUp of 0.5, so h = 0.5 / 0.5 = 1.
        const float h = wSq / wUp;
        if (h > upTolerance || h < -downTolerance) return false;
    }
    const float t = Vector3::Dot(line, u) / lengthSq;
    if (t < 0 || t > 1) return false;
    const Vector3 q = a + line * t;
    // Measured from p itself and not from u, so sideways offset and height together must stay
    // within areaWidth.
    return Vector3::Distance(p, q) <= areaWidth;
}

std::pair<float, float> RoadNetEdge::GetDistanceAndProportion(Vector3 p) const {
    const Vector3 a = point1->PointPosition();
    const Vector3 line = LineVector();
    // Still scaled by the line's length; dividing by its square below gives the proportion. For a
    // line from 0 to 10 on x and p = (4, 0, 3), along is 40, b is 100, and the result is (3, 0.4).
    const float along = Vector3::Dot(line, p - a);
    if (along < 0) return {Vector3::Distance(p, a), 0.0f};
    const float b = line.SqrMagnitude();
    if (b < kSmallestPositive) return {Vector3::Distance(p, a), 0.0f};
    const Vector3 proj = line * (along / b);
    const float length = std::sqrt(b);
    if (proj.Magnitude() > length) return {Vector3::Distance(p, point2->PointPosition()), 1.0f};
    return {Vector3::Distance(p, a + proj), proj.Magnitude() / length};
}

Vector3 RoadNetEdge::GetPositionFromProportion(float p) const {
    const Vector3 a = point1->PointPosition();
    return a + (point2->PointPosition() - a) * p;
}

RoadNetNode* RoadNetEdge::GetOtherPoint(const RoadNetNode* n) const {
    if (n == point1) return point2;
    if (n == point2) return point1;
    throw std::invalid_argument("Provided node is not in this road");
}

bool RoadNetEdge::IsBetween(const RoadNetNode* a, const RoadNetNode* b) const {
    if (a == b) return false;
    return (point1 == a && point2 == b) || (point1 == b && point2 == a);
}

Vector3 RoadNetEdge::GetLerpPosition(float metres) const {
    const float length = Length();
    const float t = length > 0 ? std::clamp(metres / length, 0.0f, 1.0f) : 0.0f;
    return Vector3::Lerp(point1->PointPosition(), point2->PointPosition(), t);
}

void RoadNetEdge::Update() {
    _updateTimer += static_cast<float>(runtime().time().deltaTime);
    if (_updateTimer < UPDATE_INTERVAL) return;
    // Time beyond the interval is dropped, not carried over.
    _updateTimer = 0;
    if (!point1 || !point2) return;
    const Vector3 mid = (point1->PointPosition() + point2->PointPosition()) / 2;
    // The comparison is with the mid-point last applied, so slow drift adds up until it passes the
    // threshold.
    if (Vector3::Distance(mid, _lastCenterPosition) <= kCenterMoveMetres) return;
    object().transform().SetPosition(mid);
    _lastCenterPosition = mid;
}

std::string RoadNetEdge::ToString() const {
    return "RoadNetEdge#" + std::to_string(id) + "( " + (point1 ? point1->ToString() : "null") +
           " -> " + (point2 ? point2->ToString() : "null") + " )";
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
