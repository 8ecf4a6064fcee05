// SPDX-License-Identifier: MIT
#include "src/world/site/CheckSiteReferences.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "src/world/site/FootprintFault.h"
#include "src/world/site/LoadSiteData.h"
#include "src/world/site/SiteFormatError.h"
#include "src/world/site/SiteJsonObject.h"

namespace Velmara3D::World {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace {

// Refuses the second of two equal keys in one namespace of keys.
class UniqueKeys {
  public:
    // Keeps the pointer, not a copy of the text, so the argument must outlive this object; the
    // callers pass string literals.
    explicit UniqueKeys(const char* what) : what_(what) {}
    // The insert both tests and records the key. The error carries the path of the later record,
    // the one that repeats.
    void Add(const std::string& key, const std::string& path) {
        if (!keys_.insert(key).second)
            throw SiteFormatError(path, std::string("repeats the ") + what_ + " \"" + key + "\"");
    }

  private:
    const char* what_;
    std::set<std::string> keys_;
};

// Once this returns, a lookup of the same key in the unchanged site gives a node, so callers may
// use the result without a null test.
void NeedNode(const SiteData& site, const std::string& key, const std::string& path) {
    if (!site.FindNode(key)) throw SiteFormatError(path, "names no node \"" + key + "\"");
}

void NeedFocalPoint(const SiteData& site, const std::string& id, const std::string& path) {
    if (!site.FindFocalPoint(id))
        throw SiteFormatError(path, "names no focal point \"" + id + "\"");
}

void NeedFocalPoints(const SiteData& site, const std::vector<std::string>& ids,
                     const std::string& path) {
    // Adds the index to the path so that the error points at the one bad entry instead of the
    // whole list. An empty list passes.
    for (size_t i = 0; i < ids.size(); ++i) NeedFocalPoint(site, ids[i], ElementPath(path, i));
}

// Node keys are checked for repeats before the edges and chunks look them up, so that each name
// found stands for exactly one node.
void CheckRoads(const SiteData& site) {
    UniqueKeys nodes("node key");
    for (size_t i = 0; i < site.nodes.size(); ++i)
        nodes.Add(site.nodes[i].key, ElementPath("roads.nodes", i) + ".key");
    std::set<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < site.edges.size(); ++i) {
        const auto& e = site.edges[i];
        const std::string path = ElementPath("roads.edges", i);
        NeedNode(site, e.point1, path + ".point1");
        NeedNode(site, e.point2, path + ".point2");
        if (e.point1 == e.point2) throw SiteFormatError(path + ".point2", "joins a node to itself");
        // Putting the smaller key first makes the direction irrelevant: an edge from B to A is
        // stored as (A, B) and collides with an earlier edge from A to B.
        if (!pairs.insert(std::minmax(e.point1, e.point2)).second)
            throw SiteFormatError(
                path, "repeats the edge between \"" + e.point1 + "\" and \"" + e.point2 + "\"");
    }
    std::set<int> chunkIds;
    for (size_t i = 0; i < site.chunks.size(); ++i) {
        const auto& c = site.chunks[i];
        const std::string path = ElementPath("roads.chunks", i);
        if (!chunkIds.insert(c.id).second)
            throw SiteFormatError(path + ".id", "repeats the chunk id " + std::to_string(c.id));
        // Made anew for each chunk: neighbouring chunks may share nodes, but one border may not
        // visit a node twice.
        UniqueKeys border("node");
        std::vector<Vector2> polygon;
        for (size_t k = 0; k < c.roadNetNodes.size(); ++k) {
            const std::string p = ElementPath(path + ".roadNetNodes", k);
            // Must come before the lookup below, which uses the node without testing it.
            NeedNode(site, c.roadNetNodes[k], p);
            border.Add(c.roadNetNodes[k], p);
            Vector3 at = site.FindNode(c.roadNetNodes[k])->position;
            polygon.push_back({at.x, at.z});
        }
        // The polygon keeps only x and z, so the border is judged in plan view. An empty result
        // means no fault; other text completes the error message.
        if (std::string fault = FootprintFault(polygon, kMinFootprintArea); !fault.empty())
            throw SiteFormatError(path + ".roadNetNodes", "the border " + fault);
    }
}

// The location node and the centre focal point are optional, with an empty string for none. Once
// given, they must name an existing record.
void CheckBuilding(const SiteData& site, const SiteData::Building& b, const std::string& path) {
    if (!b.locationNode.empty()) NeedNode(site, b.locationNode, path + ".locationNode");
    if (!b.centerFocalPoint.empty())
        NeedFocalPoint(site, b.centerFocalPoint, path + ".centerFocalPoint");
    NeedFocalPoints(site, b.navigatableFocalPoints, path + ".navigatableFocalPoints");
    NeedFocalPoints(site, b.exteriorFocalPoints, path + ".exteriorFocalPoints");
    NeedFocalPoints(site, b.interiorFocalPoints, path + ".interiorFocalPoints");
    // Floor ids need to differ only within their building, so two buildings may each have an F1.
    UniqueKeys floors("floor id");
    for (size_t k = 0; k < b.floors.size(); ++k) {
        const std::string floorPath = ElementPath(path + ".floors", k);
        floors.Add(b.floors[k].floorId, floorPath + ".floorId");
        NeedFocalPoints(site, b.floors[k].focalPoints, floorPath + ".focalPoints");
    }
}

void CheckFocalPoints(const SiteData& site) {
    UniqueKeys ids("focal point id");
    for (size_t i = 0; i < site.focalPoints.size(); ++i) {
        const auto& f = site.focalPoints[i];
        const std::string path = ElementPath("focalPoints", i);
        ids.Add(f.id, path + ".id");
        // An empty target is allowed; the lookup is made only for a name that is given.
        if (!f.targetBuildingId.empty() && !site.FindBuilding(f.targetBuildingId))
            throw SiteFormatError(path + ".targetBuildingId",
                                  "names no building \"" + f.targetBuildingId + "\"");
        // With three groups, 0 to 2 pass and 3 is refused. The size is cast to int so that a
        // negative index, which this test lets through, is not turned into a huge unsigned number.
        if (f.signGroup >= static_cast<int>(site.signGroups.size()))
            throw SiteFormatError(
                path + ".signGroup",
                "names no sign group (there are " + std::to_string(site.signGroups.size()) + ")");
    }
}

void CheckPlacedRecords(const SiteData& site) {
    // One set serves all three lists, so a switch may not reuse the id of a door or a fountain.
    UniqueKeys toggles("door, fountain or switch id");
    for (size_t i = 0; i < site.doors.size(); ++i)
        toggles.Add(site.doors[i].id, ElementPath("doors", i) + ".id");
    for (size_t i = 0; i < site.fountains.size(); ++i)
        toggles.Add(site.fountains[i].id, ElementPath("fountains", i) + ".id");
    for (size_t i = 0; i < site.switches.size(); ++i)
        toggles.Add(site.switches[i].id, ElementPath("switches", i) + ".id");
    // Checkpoints are told apart by number, in a set of their own. Gaps and any file order are
    // accepted; only a repeat is refused.
    std::set<int> numbers;
    for (size_t i = 0; i < site.checkpoints.size(); ++i)
        if (!numbers.insert(site.checkpoints[i].checkpointNumber).second)
            throw SiteFormatError(ElementPath("checkpoints", i) + ".checkpointNumber",
                                  "repeats the checkpoint number " +
                                      std::to_string(site.checkpoints[i].checkpointNumber));
    const auto& spots = site.minimap.scenerySpots;
    for (size_t i = 0; i < spots.size(); ++i)
        if (!site.FindFocalPoint(spots[i].focalPoint))
            throw SiteFormatError(ElementPath("minimap.scenerySpots", i) + ".focalPoint",
                                  "names no focal point \"" + spots[i].focalPoint + "\"");
    // Groups are referred to by index elsewhere, but their names must still differ.
    UniqueKeys groups("sign group");
    for (size_t i = 0; i < site.signGroups.size(); ++i)
        groups.Add(site.signGroups[i], ElementPath("signGroups", i));
}

}  // namespace

// The first fault throws and ends the check, so the order decides which one is reported. Buildings
// are visited twice: their ids must be known to be unique before focal points name them as
// targets, and focal point ids must be unique before CheckBuilding looks them up.
void CheckSiteReferences(const SiteData& site) {
    CheckRoads(site);
    UniqueKeys buildings("building id");
    for (size_t i = 0; i < site.buildings.size(); ++i)
        buildings.Add(site.buildings[i].buildingId, ElementPath("buildings", i) + ".buildingId");
    CheckFocalPoints(site);
    for (size_t i = 0; i < site.buildings.size(); ++i)
        CheckBuilding(site, site.buildings[i], ElementPath("buildings", i));
    CheckPlacedRecords(site);
}

}  // namespace Velmara3D::World
