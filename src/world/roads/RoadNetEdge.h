// SPDX-License-Identifier: MIT
#pragma once
// A straight road between two nodes, without direction. `areaWidth` is the
// half-width of the road; the height band lies around the road's plane,
// which tilts with the edge's slope. A `temporary` edge is an editing aid
// and is destroyed by the build. Main thread only.

#include <stdexcept>
#include <string>
#include <utility>

#include "src/world/roads/RoadNetElement.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetNode;

class RoadNetEdge : public RoadNetElement {
  public:
    static constexpr float UPDATE_INTERVAL = 0.5f;  // seconds between centre checks

    RoadNetNode* point1 = nullptr;
    RoadNetNode* point2 = nullptr;
    int id = 0;
    std::string edgeName;
    float upTolerance = 0;
    float downTolerance = 0;
    bool temporary = false;
    float _updateTimer = 0;
    engine::Vector3 _lastCenterPosition;
    float areaWidth = 1;

    engine::Vector3 LineVector() const;
    // Horizontal, perpendicular to the edge's ground projection, areaWidth long.
    engine::Vector3 LineNormal() const;
    // The road surface's upward unit normal; zero for a degenerate edge.
    engine::Vector3 FaceNormal() const;
    float Length() const;

    // False for an edge whose ends coincide: it holds no point.
    bool IsPointOnRoad(engine::Vector3 p) const;
    // The same with the ends' world positions given (`a` of point1, `b` of
    // point2), for a caller that keeps them.
    bool IsPointOnRoadBetween(engine::Vector3 a, engine::Vector3 b, engine::Vector3 p) const;
    // (distance to the centre segment, proportion along it from point1).
    std::pair<float, float> GetDistanceAndProportion(engine::Vector3 p) const;
    engine::Vector3 GetPositionFromProportion(float p) const;  // not clamped
    // Throws std::invalid_argument("Provided node is not in this road") for a
    // node that is not an end.
    RoadNetNode* GetOtherPoint(const RoadNetNode* n) const;
    bool IsBetween(const RoadNetNode* a, const RoadNetNode* b) const;
    engine::Vector3 GetLerpPosition(float metres) const;

    // Moves the edge's object to the mid-point of its ends every
    // UPDATE_INTERVAL seconds when the ends have moved.
    void Update() override;

    // "RoadNetEdge#<id>( <point1> -> <point2> )".
    std::string ToString() const;
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
