// SPDX-License-Identifier: MIT
#pragma once
// A route as the route search hands it out: points in walking order, each a
// plain position or a road node (which follows the node if it moves).
//
// Text form (ToJson): {"nodes":[{"position":{"x":..,"y":..,"z":..},
// "node":<road node id or null>,"isVector3":bool},...],"isFound":bool}. The
// node is written as its id in the manager's node list, so the text reads
// back (FromJson) against the same net in this process. Plain value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetNode;
class RoadNetManager;

struct PathNode {
    engine::Vector3 position;
    RoadNetNode* node = nullptr;
    bool isVector3 = true;

    static PathNode FromPosition(engine::Vector3 p) { return {p, nullptr, true}; }
    static PathNode FromNode(RoadNetNode* n) { return {{}, n, false}; }
    engine::Vector3 GetPosition() const;
};

struct NavigationPath {
    std::vector<PathNode> nodes;
    bool isFound = false;

    float GetDistance() const { return DistanceOfPathNodes(nodes); }
    std::vector<engine::Vector3> ToVector3List() const;
    // Sum of the 3D distances between consecutive points; 0 for fewer than two.
    static float DistanceOfPathNodes(const std::vector<PathNode>& nodes);

    std::string ToJson() const;
    // None when the text is not this form or names a node `net` lacks.
    static std::optional<NavigationPath> FromJson(std::string_view text, const RoadNetManager& net);
};

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
