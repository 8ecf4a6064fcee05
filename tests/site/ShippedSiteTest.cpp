// SPDX-License-Identifier: MIT
// The shipped site loads and holds together: one table of checks, each
// listing every fault it finds so that a broken edit shows all its faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "src/ui/localization/CsvHelper.h"
#include "src/world/site/LoadSiteData.h"

namespace Velmara3D::World {
namespace {

using engine::Vector2;
using engine::Vector3;

using Faults = std::vector<std::string>;

std::string SourcePath(const char* relative) {
    return std::string(VELMARA_SOURCE_DIR) + "/" + relative;
}

// The function-local static loads the file on the first call and hands the same site to later
// ones. If loading fails, the call records a test failure with the loader's error and returns a
// site without any data, so the caller has to stop on its own, as the test at the end does by
// asserting that there are buildings.
const SiteData& ShippedSite() {
    static const SiteLoadResult result = LoadSiteData(SourcePath(kSiteAssetPath));
    if (!result.site) ADD_FAILURE() << result.error;
    // Static because the function returns a reference, which must outlive the call.
    static const SiteData empty;
    return result.site ? *result.site : empty;
}

// Ids of the localization table that have both a Chinese and an English text.
std::set<std::string> TranslatedIds() {
    std::set<std::string> ids;
    auto text = engine::ReadFile(SourcePath("assets/localization/MainLocales.csv"));
    // An unreadable table gives an empty set, so TextIdsAreTranslated then lists each non-empty id
    // of the site instead of passing.
    if (!text) return ids;
    UI::Basic::Localization::CsvHelper csv(*text);
    // Column 1 holds the id, columns 2 and 3 the two texts. The size test comes first, so a short
    // row is skipped before its columns are indexed.
    for (const auto& record : csv.ReadAll())
        if (record.size() >= 4 && !record[2].empty() && !record[3].empty()) ids.insert(record[1]);
    return ids;
}

// Even-odd test of a ground point against a footprint.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    // Flips for each footprint edge crossed by a ray going from p toward larger x. In the square
    // (0,0) to (4,4) the point (1,1) crosses only the edge at x = 4, one flip, so it is inside;
    // (5,1) crosses none.
    bool in = false;
    // j trails i and starts at the last corner, so the edge that closes the polygon is tested too.
    // For an empty footprint size() - 1 wraps around, but the loop body never runs.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i], b = poly[j];
        // The height comparison must come first: it holds only if a.y and b.y differ, which keeps
        // the division below from dividing by zero and leaves out horizontal edges.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

Faults EdgesNameExistingNodes(const SiteData& s) {
    Faults f;
    for (const auto& e : s.edges)
        for (const auto& key : {e.point1, e.point2})
            if (!s.FindNode(key)) f.push_back("edge end " + key);
    return f;
}

// An empty target is allowed and means that the focal point belongs to no building.
Faults FocalPointsNameExistingBuildings(const SiteData& s) {
    Faults f;
    for (const auto& p : s.focalPoints)
        if (!p.targetBuildingId.empty() && !s.FindBuilding(p.targetBuildingId))
            f.push_back(p.id + " -> " + p.targetBuildingId);
    return f;
}

// Follows the link in the other direction from FocalPointsNameExistingBuildings: whatever a
// building lists must exist and point back to that building. As a focal point has one target, an
// id listed by two different buildings is a fault for at least one of them.
Faults BuildingFocalPointsBelongToTheirBuilding(const SiteData& s) {
    Faults f;
    for (const auto& b : s.buildings) {
        std::vector<std::string> ids = b.navigatableFocalPoints;
        ids.insert(ids.end(), b.exteriorFocalPoints.begin(), b.exteriorFocalPoints.end());
        ids.insert(ids.end(), b.interiorFocalPoints.begin(), b.interiorFocalPoints.end());
        // The centre is a single optional id; an empty one must not reach the lookup below, where
        // it would count as a fault.
        if (!b.centerFocalPoint.empty()) ids.push_back(b.centerFocalPoint);
        for (const auto& floor : b.floors)
            ids.insert(ids.end(), floor.focalPoints.begin(), floor.focalPoints.end());
        for (const auto& id : ids)
            if (const auto* p = s.FindFocalPoint(id); !p || p->targetBuildingId != b.buildingId)
                f.push_back(b.buildingId + " lists " + id);
    }
    return f;
}

Faults FloorsOrderedTwoToFive(const SiteData& s) {
    Faults f;
    for (const auto& b : s.buildings) {
        if (b.floors.size() < 2 || b.floors.size() > 5) f.push_back(b.buildingId + " floor count");
        // Starts at 1 so that each floor has a predecessor. Levels must rise strictly: 1, 2, 2
        // gives one fault, at the third floor.
        for (size_t i = 1; i < b.floors.size(); ++i)
            if (b.floors[i].level <= b.floors[i - 1].level) f.push_back(b.buildingId + " order");
    }
    return f;
}

// Both limits of a range are allowed: 6 and 10 buildings pass, while 5 gives the fault "buildings
// 5".
Faults SizesFitACampus(const SiteData& s) {
    Faults f;
    auto within = [&](const char* what, size_t n, size_t lo, size_t hi) {
        if (n < lo || n > hi) f.push_back(std::string(what) + " " + std::to_string(n));
    };
    within("buildings", s.buildings.size(), 6, 10);
    within("nodes", s.nodes.size(), 20, 40);
    within("focal points", s.focalPoints.size(), 6, 12);
    within("doors", s.doors.size(), 1, 10);
    within("fountains", s.fountains.size(), 1, 10);
    within("switches", s.switches.size(), 1, 10);
    within("checkpoints", s.checkpoints.size(), 2, 10);
    within("chunks", s.chunks.size(), 1, 10);
    return f;
}

// Every node can be reached from the first over edges and chunks, so a route
// exists between any two places on the net.
Faults RoadNetIsConnected(const SiteData& s) {
    std::map<std::string, std::set<std::string>> links;
    // Each edge is entered in both directions, so a road counts as passable either way.
    for (const auto& e : s.edges) {
        links[e.point1].insert(e.point2);
        links[e.point2].insert(e.point1);
    }
    // A chunk links each of its nodes with all the others, as if it were an open area. The link
    // from a node to itself does no harm, because the search drops what it has already seen.
    for (const auto& c : s.chunks)
        for (const auto& a : c.roadNetNodes)
            for (const auto& b : c.roadNetNodes) links[a].insert(b);
    std::set<std::string> seen;
    std::vector<std::string> todo;
    if (!s.nodes.empty()) todo.push_back(s.nodes[0].key);
    // Depth-first search with an explicit stack. A key may be pushed several times through
    // different links; the failed insert into seen discards the repeats, and that is what ends the
    // loop on a net with cycles.
    while (!todo.empty()) {
        std::string k = todo.back();
        todo.pop_back();
        if (!seen.insert(k).second) continue;
        for (const auto& n : links[k]) todo.push_back(n);
    }
    Faults f;
    // Only the site's own nodes are judged, so an edge end that names no node is left to
    // EdgesNameExistingNodes.
    for (const auto& n : s.nodes)
        if (!seen.contains(n.key)) f.push_back("unreached " + n.key);
    return f;
}

Faults EverythingOnTheGround(const SiteData& s) {
    Faults f;
    // The ground rectangle is two-dimensional and its y is the world's z, hence the {x, z} pairs
    // below. A point exactly on the border counts as on the ground.
    auto on = [&](const std::string& what, Vector2 p) {
        if (p.x < s.ground.min.x || p.x > s.ground.max.x || p.y < s.ground.min.y ||
            p.y > s.ground.max.y)
            f.push_back(what);
    };
    for (const auto& n : s.nodes) on(n.key, {n.position.x, n.position.z});
    // Footprints are already ground points. Each corner is tested by itself, so a building with
    // two corners outside is listed twice.
    for (const auto& b : s.buildings)
        for (Vector2 p : b.footprint) on(b.buildingId, p);
    for (const auto& p : s.focalPoints) on(p.id, {p.position.x, p.position.z});
    for (const auto& d : s.doors) on(d.id, {d.position.x, d.position.z});
    for (const auto& d : s.fountains) on(d.id, {d.position.x, d.position.z});
    for (const auto& c : s.checkpoints)
        on(std::to_string(c.checkpointNumber), {c.position.x, c.position.z});
    return f;
}

// Roads run between buildings, not through them: points along each road's
// centre line and both of its borders, every metre, lie outside every footprint.
Faults RoadsMissBuildings(const SiteData& s) {
    Faults f;
    for (const auto& e : s.edges) {
        Vector3 a = s.FindNode(e.point1)->position, b = s.FindNode(e.point2)->position;
        // The road is laid flat on the ground plane; the heights of its two nodes play no part.
        Vector2 d{b.x - a.x, b.z - a.z};
        // At right angles to the road and areaWidth long, so the borders tested lie one full
        // areaWidth to each side of the centre line. For d = (0, 10) and a width of 3 this is (-3,
        // 0), and k = -1 gives the border at +3.
        Vector2 side = Vector2{-d.y, d.x}.Normalized() * e.areaWidth;
        // The length is cut to whole metres: 7.6 m gives 7 steps, about 1.09 m apart, with both
        // ends included. The minimum of 1 keeps the division by steps defined for a road shorter
        // than a metre.
        int steps = std::max(1, static_cast<int>(d.Magnitude()));
        for (const auto& bld : s.buildings)
            for (int i = 0; i <= steps; ++i)
                for (float k : {-1.0f, 0.0f, 1.0f}) {
                    Vector2 p = Vector2{a.x, a.z} + d * (float(i) / steps) + side * k;
                    if (Inside(bld.footprint, p)) {
                        f.push_back(e.point1 + "-" + e.point2 + " through " + bld.buildingId);
                        // The break leaves only the loop over k. Moving i past its limit ends the
                        // loop along the road too, so a road and a building are reported together
                        // once and not for each sample.
                        i = steps + 1;
                        break;
                    }
                }
    }
    return f;
}

Faults TextIdsAreTranslated(const SiteData& s) {
    const std::set<std::string> known = TranslatedIds();
    Faults f;
    // An empty id stands for no text and passes. An untranslated id is listed once for each place
    // that uses it.
    auto need = [&](const std::string& id) {
        if (!id.empty() && !known.contains(id)) f.push_back(id);
    };
    for (const auto& b : s.buildings) {
        need(b.buildingName);
        need(b.buildingDescription);
        for (const auto& floor : b.floors) need(floor.floorName);
    }
    for (const auto& p : s.focalPoints) {
        need(p.pointNameTextId);
        need(p.pointDescription);
    }
    // Doors, fountains and switches share the Toggle fields, so one loop checks the texts of all
    // three. The pointers lead into the site's own vectors and hold as long as those are left
    // unchanged.
    std::vector<const SiteData::Toggle*> toggles;
    for (const auto& t : s.doors) toggles.push_back(&t);
    for (const auto& t : s.fountains) toggles.push_back(&t);
    for (const auto& t : s.switches) toggles.push_back(&t);
    for (const auto* t : toggles) {
        need(t->closeStateText);
        need(t->openStateText);
        need(t->interactionText);
    }
    for (const auto& c : s.checkpoints) need(c.interactionText);
    return f;
}

// The map's picture spans the ground, and its shortest scale length fits the
// 200-pixel scale bar at the highest zoom level (2^8 pixels per metre).
Faults MinimapCoversTheSite(const SiteData& s) {
    Faults f;
    const auto& m = s.minimap;
    // The corner named right-top must lie at or below the ground's minimum on both axes, and
    // left-bottom at or above its maximum. As elsewhere, the ground's y is compared with a world
    // z.
    if (m.locatorRightTop.x > s.ground.min.x || m.locatorRightTop.z > s.ground.min.y ||
        m.locatorLeftBottom.x < s.ground.max.x || m.locatorLeftBottom.z < s.ground.max.y)
        f.push_back("corners");
    // The last level is taken as the shortest, so the list has to run from long to short. The
    // limit is 200 / 256, about 0.78 m: a last level of 0.5 m needs 128 pixels and passes, one of
    // 1 m needs 256 and fails. The emptiness test guards the call of back().
    if (m.scaleLevels.empty() || m.scaleLevels.back() * 256 > 200) f.push_back("scale levels");
    if (m.scenerySpots.empty()) f.push_back("no scenery spots");
    return f;
}

struct Check {
    const char* name;
    Faults (*run)(const SiteData&);
};

TEST(ShippedSite, LoadsAndHoldsTogether) {
    const SiteData& site = ShippedSite();
    // Stops here if the site did not load; without any buildings, several of the checks below
    // would pass simply for want of data to test.
    ASSERT_FALSE(site.buildings.empty());
    const Check checks[] = {
        {"edges name existing nodes", EdgesNameExistingNodes},
        {"focal points name existing buildings or none", FocalPointsNameExistingBuildings},
        {"a building's focal points belong to it", BuildingFocalPointsBelongToTheirBuilding},
        {"two to five floors, lowest first", FloorsOrderedTwoToFive},
        {"sizes fit a small campus", SizesFitACampus},
        {"road net is connected", RoadNetIsConnected},
        {"everything stands on the ground", EverythingOnTheGround},
        {"roads miss buildings", RoadsMissBuildings},
        {"text ids are in the localization table", TextIdsAreTranslated},
        {"minimap covers the site", MinimapCoversTheSite},
    };
    // EXPECT rather than ASSERT, so a failing check does not keep the later ones from running. The
    // trace puts the row's name beside its list of faults.
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        Faults faults = c.run(site);
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    }
}

}  // namespace
}  // namespace Velmara3D::World
