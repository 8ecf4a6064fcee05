// SPDX-License-Identifier: MIT
#include "src/world/roads/NavigationPath.h"

#include <nlohmann/json.hpp>

#include "src/world/roads/RoadNetManager.h"
#include "src/world/roads/RoadNetNode.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

using json = nlohmann::json;
// Written in field order: nodes, isFound; position, node, isVector3.
using ordered = nlohmann::ordered_json;

// Gives route points their place, measures a route, and carries it to JSON and back. A point's
// place is its stored position if it is marked as a plain one or has no node; otherwise it is
// asked of the node at each call, so lists and lengths reflect where nodes are at that moment.
// Reading is all or nothing: one malformed point rejects the whole text.
engine::Vector3 PathNode::GetPosition() const {
    if (isVector3 || !node) return position;
    return node->PointPosition();
}

std::vector<engine::Vector3> NavigationPath::ToVector3List() const {
    std::vector<engine::Vector3> out;
    out.reserve(nodes.size());
    for (const PathNode& n : nodes) out.push_back(n.GetPosition());
    return out;
}

float NavigationPath::DistanceOfPathNodes(const std::vector<PathNode>& nodes) {
    float d = 0;
    // Starting at 1 pairs each point with the one before it: (0,0,0), (3,0,4), (3,0,10) give 5 + 6
    // = 11.
    for (size_t i = 1; i < nodes.size(); ++i)
        d += engine::Vector3::Distance(nodes[i - 1].GetPosition(), nodes[i].GetPosition());
    return d;
}

std::string NavigationPath::ToJson() const {
    ordered list = ordered::array();
    for (const PathNode& n : nodes) {
        // The stored position, not GetPosition(): for a point made by FromNode it is only the
        // default, and the node's id carries the place.
        ordered position = {{"x", n.position.x}, {"y", n.position.y}, {"z", n.position.z}};
        ordered point = ordered::object();
        point["position"] = std::move(position);
        // Both arms are wrapped so that the conditional has one type; null keeps "no node" apart
        // from id 0.
        point["node"] = n.node ? ordered(n.node->id) : ordered(nullptr);
        point["isVector3"] = n.isVector3;
        list.push_back(std::move(point));
    }
    ordered out = ordered::object();
    out["nodes"] = std::move(list);
    out["isFound"] = isFound;
    return out.dump();
}

std::optional<NavigationPath> NavigationPath::FromJson(std::string_view text, const RoadNetManager& net) {
    // With exceptions turned off, bad text parses to a discarded value, which is no object and so
    // fails the next test.
    const json j = json::parse(text, nullptr, false);
    // The order matters: on a const json, operator[] needs the key to exist, so contains() goes
    // first.
    if (!j.is_object() || !j.contains("nodes") || !j["nodes"].is_array() || !j.contains("isFound") ||
        !j["isFound"].is_boolean())
        return std::nullopt;
    NavigationPath path;
    path.isFound = j["isFound"].get<bool>();
    for (const json& n : j["nodes"]) {
        if (!n.is_object()) return std::nullopt;
        PathNode p;
        const json* pos = n.contains("position") ? &n["position"] : nullptr;
        if (!pos || !pos->is_object()) return std::nullopt;
        for (const char* axis : {"x", "y", "z"})
            if (!pos->contains(axis) || !(*pos)[axis].is_number()) return std::nullopt;
        p.position = {(*pos)["x"].get<float>(), (*pos)["y"].get<float>(), (*pos)["z"].get<float>()};
        if (!n.contains("isVector3") || !n["isVector3"].is_boolean()) return std::nullopt;
        p.isVector3 = n["isVector3"].get<bool>();
        // A missing "node" reads as null; binding to the const reference keeps the temporary
        // alive.
        const json& ref = n.contains("node") ? n["node"] : json(nullptr);
        if (ref.is_number_integer()) {
            p.node = net.GetRoadNode(ref.get<int>());
            if (!p.node) return std::nullopt;
        } else if (!ref.is_null()) {
            return std::nullopt;
        }
        // A point that claims to follow a node must name one, or GetPosition would quietly fall
        // back to the stored position.
        if (!p.isVector3 && !p.node) return std::nullopt;
        path.nodes.push_back(p);
    }
    return path;
}

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
