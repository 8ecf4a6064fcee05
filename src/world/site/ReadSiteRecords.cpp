// SPDX-License-Identifier: MIT
#include "src/world/site/ReadSiteRecords.h"

#include <algorithm>

#include "src/world/site/FootprintFault.h"
#include "src/world/site/LoadSiteData.h"
#include "src/world/site/SiteFormatError.h"
#include "src/world/site/SiteJsonObject.h"

namespace Velmara3D::World {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace {

using nlohmann::json;
// Converts the parsed JSON tree into SiteData, one reader function per kind of record. Each reader
// wraps its JSON value in a SiteJsonObject together with its key path, pulls out the fields with
// their limits and fallbacks, and calls Finish after the last read. ReadList applies a reader to
// every array element and extends the path, so a fault deep in the file still names its place.
// Checks that compare several fields of one record sit in the readers themselves. Faults are
// thrown, which abandons the partly filled SiteData.
constexpr float kC = kMaxSiteCoordinate;

// Calls `read(element, path)` for each element of the array under `key`.
template <class T, class F>
std::vector<T> ReadList(SiteJsonObject& parent, std::string_view key, bool required, F read) {
    // An empty array gives an empty vector without complaint; callers that need at least one
    // element, such as floors and door leaves, test for that themselves.
    const json& a = parent.Array(key, required);
    std::vector<T> out;
    // Paths grow by nesting: "roads" becomes "roads.edges" here and "roads.edges[3]" for the
    // fourth element, and the element's reader adds the field name.
    const std::string path = parent.PathOf(key);
    for (size_t i = 0; i < a.size(); ++i) out.push_back(read(a[i], ElementPath(path, i)));
    return out;
}

// Fields missing from the file fall back to the values a fresh Ground already holds, as with color
// here; most other readers use the same pattern, so such defaults are changed in SiteData and not
// here.
SiteData::Ground ReadGround(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Ground g;
    g.min = o.Vec2("min", kC);
    g.max = o.Vec2("max", kC);
    g.height = o.Number("height", -kC, kC, 0);
    g.color = o.ColorValue("color", g.color);
    o.Finish();
    // The second component of these 2D points is the world z. Equal values are refused too, so min
    // [0, 0] with max [100, 0] fails for having no depth.
    if (g.max.x <= g.min.x || g.max.y <= g.min.y)
        throw SiteFormatError(o.PathOf("max"), "must be larger than min on both axes");
    return g;
}

// The key is only read here; that it is unique among nodes is settled later by
// CheckSiteReferences, once the whole list exists.
SiteData::RoadNode ReadNode(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::RoadNode n;
    n.key = o.Key("key");
    n.nodeName = o.String("nodeName", "");
    n.position = o.Vec3("position", kC);
    n.pointRadius = o.Number("pointRadius", 0, kMaxPointRadius, n.pointRadius);
    n.upTolerance = o.Number("upTolerance", 0, kMaxTolerance, n.upTolerance);
    n.downTolerance = o.Number("downTolerance", 0, kMaxTolerance, n.downTolerance);
    o.Finish();
    return n;
}

SiteData::RoadEdge ReadEdge(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::RoadEdge e;
    e.point1 = o.Key("point1");
    e.point2 = o.Key("point2");
    e.edgeName = o.String("edgeName", "");
    // No fallback is given, unlike for the tolerances, and the lower limit of 0.05 keeps a zero
    // width out.
    e.areaWidth = o.Number("areaWidth", kMinRoadHalfWidth, kMaxRoadHalfWidth);
    e.upTolerance = o.Number("upTolerance", 0, kMaxTolerance, e.upTolerance);
    e.downTolerance = o.Number("downTolerance", 0, kMaxTolerance, e.downTolerance);
    // Absent means a permanent edge.
    e.temporary = o.Bool("temporary", false);
    o.Finish();
    return e;
}

SiteData::RoadChunk ReadChunk(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::RoadChunk c;
    c.id = o.Integer("id", 0, kMaxNumberedId);
    c.chunkName = o.String("chunkName", "");
    c.roadNetNodes = o.KeyList("roadNetNodes");
    // Counts entries only, three being the fewest that can enclose an area; whether each names an
    // existing node is checked in the second pass.
    if (c.roadNetNodes.size() < 3)
        throw SiteFormatError(o.PathOf("roadNetNodes"), "needs at least 3 nodes");
    c.upTolerance = o.Number("upTolerance", 0, kMaxTolerance, c.upTolerance);
    c.downTolerance = o.Number("downTolerance", 0, kMaxTolerance, c.downTolerance);
    o.Finish();
    return c;
}

// Fills three lists of the site directly instead of returning a record. Nodes and edges must be
// present, though their arrays may be empty as far as this pass goes, while chunks may be left
// out.
void ReadRoads(const json& v, const std::string& path, SiteData& site) {
    SiteJsonObject o(v, path);
    site.nodes = ReadList<SiteData::RoadNode>(o, "nodes", true, ReadNode);
    site.edges = ReadList<SiteData::RoadEdge>(o, "edges", true, ReadEdge);
    site.chunks = ReadList<SiteData::RoadChunk>(o, "chunks", false, ReadChunk);
    o.Finish();
}

SiteData::Floor ReadFloor(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Floor f;
    f.floorId = o.Key("floorId");
    f.floorName = o.Key("floorName");
    f.level = o.Integer("level", kMinFloorLevel, kMaxFloorLevel);
    f.height = o.Number("height", kMinFloorHeight, kMaxFloorHeight);
    f.focalPoints = o.KeyList("focalPoints");
    o.Finish();
    return f;
}

// Works on the building's own SiteJsonObject, so it does not call Finish; ReadBuilding does that
// once all its helpers have read their keys.
std::vector<Vector2> ReadFootprint(SiteJsonObject& o) {
    const std::string path = o.PathOf("footprint");
    const json& a = o.Array("footprint", true);
    // Checked before any corner is converted, which bounds the pairwise side test in
    // FootprintFault: 256 corners make at most 32640 pairs.
    if (a.size() > kMaxFootprintCorners)
        throw SiteFormatError(path,
                              "has more than " + std::to_string(kMaxFootprintCorners) + " corners");
    std::vector<Vector2> corners;
    for (size_t i = 0; i < a.size(); ++i)
        corners.push_back(SiteJsonObject::Vec2At(a[i], ElementPath(path, i), kC));
    // The fault text carries no location of its own, so the footprint's path is attached here.
    if (std::string fault = FootprintFault(corners, kMinFootprintArea); !fault.empty())
        throw SiteFormatError(path, fault);
    return corners;
}

void ReadBuildingFloors(SiteJsonObject& o, SiteData::Building& b) {
    b.floors = ReadList<SiteData::Floor>(o, "floors", true, ReadFloor);
    if (b.floors.empty()) throw SiteFormatError(o.PathOf("floors"), "needs at least one floor");
    // Each level must be strictly above the one before: -1, 0, 2 passes, gaps included, while 0, 0
    // is refused at floors[1].level. This also rules out two floors on one level.
    for (size_t i = 1; i < b.floors.size(); ++i)
        if (b.floors[i].level <= b.floors[i - 1].level)
            throw SiteFormatError(ElementPath(o.PathOf("floors"), i) + ".level",
                                  "floors must be listed from the lowest level up");
}

// Must run after ReadFootprint has filled b.footprint: the first corner is used without a size
// check, which holds because a footprint of fewer than three corners has already been refused.
void ReadBuildingView(SiteJsonObject& o, SiteData::Building& b) {
    b.viewDistanceMin = o.Number("viewDistanceMin", 0, kMaxViewDistance, b.viewDistanceMin);
    b.viewDistanceMax = o.Number("viewDistanceMax", 0, kMaxViewDistance, b.viewDistanceMax);
    // Compared after the fallbacks are applied, so a file that gives only viewDistanceMin can be
    // refused here when it exceeds the default maximum. Equal distances are accepted.
    if (b.viewDistanceMax < b.viewDistanceMin)
        throw SiteFormatError(o.PathOf("viewDistanceMax"), "must not be below viewDistanceMin");
    // Bounding box of the footprint, used as the fallback focus area: corners (0,0), (10,0),
    // (10,6), (0,6) give lo (0,0) and hi (10,6).
    Vector2 lo = b.footprint[0], hi = b.footprint[0];
    for (Vector2 p : b.footprint) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Each end falls back separately, so a file may set one and keep the footprint's bound for the
    // other.
    b.viewFocusPointMin = o.Has("viewFocusPointMin") ? o.Vec2("viewFocusPointMin", kC) : lo;
    b.viewFocusPointMax = o.Has("viewFocusPointMax") ? o.Vec2("viewFocusPointMax", kC) : hi;
    b.minimumZoomLevelOfInternalView = o.Number("minimumZoomLevelOfInternalView", 0, kMaxZoomLevel,
                                                b.minimumZoomLevelOfInternalView);
}

// The helpers share this one SiteJsonObject, and the footprint has to be read before
// ReadBuildingView. Node and focal point ids are stored as plain keys, to be resolved by
// CheckSiteReferences, so buildings may name focal points that come later in the file.
SiteData::Building ReadBuilding(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Building b;
    b.buildingId = o.Key("buildingId");
    b.buildingName = o.Key("buildingName");
    b.buildingDescription = o.OptionalKey("buildingDescription");
    b.supportInteriorView = o.Bool("supportInteriorView", false);
    b.footprint = ReadFootprint(o);
    b.color = o.ColorValue("color", b.color);
    ReadBuildingFloors(o, b);
    b.locationNode = o.OptionalKey("locationNode");
    b.centerFocalPoint = o.OptionalKey("centerFocalPoint");
    b.navigatableFocalPoints = o.KeyList("navigatableFocalPoints");
    b.exteriorFocalPoints = o.KeyList("exteriorFocalPoints");
    b.interiorFocalPoints = o.KeyList("interiorFocalPoints");
    ReadBuildingView(o, b);
    o.Finish();
    return b;
}

SiteData::FocalPoint ReadFocalPoint(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::FocalPoint f;
    f.id = o.Key("id");
    f.position = o.Vec3("position", kC);
    f.pointNameTextId = o.Key("pointNameTextId");
    f.pointDescription = o.OptionalKey("pointDescription");
    f.targetBuildingId = o.OptionalKey("targetBuildingId");
    f.maxObstaclesAllowed =
        o.Integer("maxObstaclesAllowed", 0, kMaxObstacles, f.maxObstaclesAllowed);
    f.hasDetailInfoButton = o.Bool("hasDetailInfoButton", false);
    // Only the number's range is checked, from -1 upwards; whether the sign group exists is for
    // CheckSiteReferences.
    f.signGroup = o.Integer("signGroup", -1, kMaxNumberedId, f.signGroup);
    o.Finish();
    return f;
}

// The fields every toggle shares; the caller finishes the object.
void ReadToggleFields(SiteJsonObject& o, SiteData::Toggle& t) {
    t.id = o.Key("id");
    t.position = o.Vec3("position", kC);
    // An absent rotation means all zeros.
    t.rotation = o.Vec3("rotation", 360, {});
    t.authorized = o.Bool("authorized", true);
    t.isOn = o.Bool("isOn", false);
    t.closeStateText = o.Key("closeStateText");
    t.openStateText = o.Key("openStateText");
    t.interactionText = o.OptionalKey("interactionText");
}

SiteData::DoorLeaf ReadDoorLeaf(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::DoorLeaf d;
    // Leaf positions are held to the 100 m object limit and not to the 5000 m limit used for
    // positions on the site.
    d.position = o.Vec3("position", kMaxObjectSize);
    d.size = o.Vec3("size", kMaxObjectSize, d.size);
    // The limit given to Vec3 is an upper bound on size, so flat or negative leaves need this
    // test: 1, 2, 0 is refused.
    if (d.size.x <= 0 || d.size.y <= 0 || d.size.z <= 0)
        throw SiteFormatError(o.PathOf("size"), "every side must be above 0");
    d.closedState = o.Vec3("closedState", 360);
    d.openState = o.Vec3("openState", 360);
    o.Finish();
    return d;
}

SiteData::Door ReadDoor(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Door d;
    // A door is also a Toggle, so the shared helper fills the common part in place and the door's
    // own keys follow before Finish.
    ReadToggleFields(o, d);
    d.doors = ReadList<SiteData::DoorLeaf>(o, "doors", true, ReadDoorLeaf);
    if (d.doors.empty()) throw SiteFormatError(o.PathOf("doors"), "needs at least one door leaf");
    // The lower limit keeps the time above zero.
    d.smoothTime = o.Number("smoothTime", 0.01f, kMaxDoorSmoothTime, d.smoothTime);
    o.Finish();
    return d;
}

SiteData::Fountain ReadFountain(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Fountain f;
    ReadToggleFields(o, f);
    f.radius = o.Number("radius", 0.1f, kMaxObjectSize, f.radius);
    o.Finish();
    return f;
}

// A switch has nothing beyond the shared toggle fields, so a plain Toggle is its whole record.
SiteData::Toggle ReadSwitch(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Toggle t;
    ReadToggleFields(o, t);
    o.Finish();
    return t;
}

SiteData::Checkpoint ReadCheckpoint(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Checkpoint c;
    c.checkpointNumber = o.Integer("checkpointNumber", 0, kMaxNumberedId);
    c.position = o.Vec3("position", kC);
    c.interactionText = o.OptionalKey("interactionText");
    o.Finish();
    return c;
}

SiteData::Minimap ReadMinimap(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::Minimap m;
    m.locatorLeftBottom = o.Vec3("locatorLeftBottom", kC);
    m.locatorRightTop = o.Vec3("locatorRightTop", kC);
    // The left bottom locator must have the larger values: x 400 against -400 passes, the reverse
    // fails, and so do equal values, which would leave the map without extent. Height is not
    // compared.
    if (m.locatorLeftBottom.x <= m.locatorRightTop.x ||
        m.locatorLeftBottom.z <= m.locatorRightTop.z)
        throw SiteFormatError(
            o.PathOf("locatorLeftBottom"),
            "must have a larger x and z than locatorRightTop (the map runs reversed)");
    m.mapMinViewPointInWorldSpace = o.Vec3("mapMinViewPointInWorldSpace", kC);
    m.mapMaxViewPointInWorldSpace = o.Vec3("mapMaxViewPointInWorldSpace", kC);
    Vector3 lo = m.mapMinViewPointInWorldSpace, hi = m.mapMaxViewPointInWorldSpace;
    // Equal values are allowed here, so the view range may collapse to a single value on an axis,
    // such as a fixed height.
    if (hi.x < lo.x || hi.y < lo.y || hi.z < lo.z)
        throw SiteFormatError(o.PathOf("mapMaxViewPointInWorldSpace"),
                              "must not be below mapMinViewPointInWorldSpace");
    const std::string levelsPath = o.PathOf("scaleLevels");
    const json& levels = o.Array("scaleLevels", true);
    if (levels.empty()) throw SiteFormatError(levelsPath, "needs at least one length");
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string p = ElementPath(levelsPath, i);
        // Appended before the comparison below, which reads element i back from the vector. With
        // 500, 200, 200 the third entry is refused at scaleLevels[2], since the order is strictly
        // descending.
        m.scaleLevels.push_back(SiteJsonObject::NumberAt(levels[i], p, 0.001f, kMaxScaleLevel));
        if (i > 0 && m.scaleLevels[i] >= m.scaleLevels[i - 1])
            throw SiteFormatError(p, "lengths must be listed longest first");
    }
    m.scenerySpots = ReadList<SiteData::Minimap::ScenerySpot>(
        o, "scenerySpots", false, [](const json& e, const std::string& p) {
            // A spot is an object of its own, so it needs its own Finish; the minimap's call
            // further down covers only the minimap's keys.
            SiteJsonObject spot(e, p);
            SiteData::Minimap::ScenerySpot s;
            s.focalPoint = spot.Key("focalPoint");
            s.spotType = spot.Integer("spotType", 0, kMaxSpotType, 0);
            // A spot that gives no level gets 2.
            s.minimumZoomLevel = spot.Number("minimumZoomLevel", 0, kMaxZoomLevel, 2);
            spot.Finish();
            return s;
        });
    o.Finish();
    return m;
}

SiteData::VegetationGroup ReadVegetation(const json& v, const std::string& path) {
    SiteJsonObject o(v, path);
    SiteData::VegetationGroup g;
    g.group = o.Key("group");
    // The name must match an entry of kVegetationGroupNames exactly, so a new group has to be
    // added to that table before a file can use it.
    if (std::find(std::begin(kVegetationGroupNames), std::end(kVegetationGroupNames), g.group) ==
        std::end(kVegetationGroupNames))
        throw SiteFormatError(o.PathOf("group"), "\"" + g.group + "\" is not a vegetation group");
    // Elements are bare coordinate arrays and not objects, so there is no SiteJsonObject to finish
    // for them.
    g.positions = ReadList<Vector3>(o, "positions", true, [](const json& e, const std::string& p) {
        return SiteJsonObject::Vec3At(e, p, kC);
    });
    o.Finish();
    return g;
}

}  // namespace

// The root path is empty, so the paths in messages start directly with a top-level key. Sections
// are read in a fixed order, and when several are faulty the first one read is reported. That
// order does not matter for references, which are left as keys until the whole site has been read.
SiteData ReadSiteRecords(const json& root) {
    SiteJsonObject o(root, "");
    SiteData site;
    // The range is far wider than the supported version so that a file with format 2 gets the
    // message "version 2 is not 1" instead of a range error. It is read before the other sections,
    // so a file of another version is refused for its version and not for a field that differs.
    int format = o.Integer("format", 0, 1 << 30);
    if (format != kSiteFormatVersion)
        throw SiteFormatError("format", "version " + std::to_string(format) + " is not " +
                                            std::to_string(kSiteFormatVersion));
    site.ground = ReadGround(o.Object("ground"), "ground");
    ReadRoads(o.Object("roads"), "roads", site);
    site.buildings = ReadList<SiteData::Building>(o, "buildings", true, ReadBuilding);
    site.signGroups = o.KeyList("signGroups");
    site.focalPoints = ReadList<SiteData::FocalPoint>(o, "focalPoints", true, ReadFocalPoint);
    site.doors = ReadList<SiteData::Door>(o, "doors", false, ReadDoor);
    site.fountains = ReadList<SiteData::Fountain>(o, "fountains", false, ReadFountain);
    site.switches = ReadList<SiteData::Toggle>(o, "switches", false, ReadSwitch);
    site.checkpoints = ReadList<SiteData::Checkpoint>(o, "checkpoints", false, ReadCheckpoint);
    site.minimap = ReadMinimap(o.Object("minimap"), "minimap");
    site.vegetation = ReadList<SiteData::VegetationGroup>(o, "vegetation", false, ReadVegetation);
    // Has to stay after the last section: a key counts as known through being read, so a new
    // section must be read above this call.
    o.Finish();
    return site;
}

}  // namespace Velmara3D::World
