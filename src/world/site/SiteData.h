// SPDX-License-Identifier: MIT
#pragma once
// The site as read from assets/site/site.json: plain records, no behaviour.
// Coordinates are world coordinates (left-handed, y up, metres); footprints
// and other ground-plane points are (x, z) pairs. The fields marked "text id"
// hold ids of the localization table, not the texts themselves; nodeName,
// edgeName and chunkName are plain names for object names and logs.
//
// References between records are by key (node keys, building ids, focal
// point ids); LoadSiteData refuses a file whose references do not resolve, so
// code that receives a SiteData may look them up without checking again.
// Values are copied freely; nothing here owns scene objects.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Velmara3D::World {

// The eight vegetation groups, in the order the optimization settings list
// them; "vegetation" is the root that holds the other seven.
inline constexpr std::string_view kVegetationGroupNames[] = {
    "vegetation", "hedges", "bushes", "trees_02", "trees_03", "trees_05", "trees_08", "trees_09"};

struct SiteData {
    // A flat rectangle of ground at height `height`.
    struct Ground {
        engine::Vector2 min;  // (x, z) of the corner with the smaller coordinates
        engine::Vector2 max;
        float height = 0;
        engine::Color color{0.42f, 0.55f, 0.33f, 1};
    };

    struct RoadNode {
        std::string key;       // unique; edges and chunks name nodes by it
        std::string nodeName;  // optional, shown in the node object's name
        engine::Vector3 position;
        float pointRadius = 2;  // metres, horizontal
        float upTolerance = 2;
        float downTolerance = 1;
    };

    // A straight road between two distinct nodes; no direction.
    struct RoadEdge {
        std::string point1;  // node keys
        std::string point2;
        std::string edgeName;  // optional
        float areaWidth = 1;   // half of the road's width, metres
        float upTolerance = 2;
        float downTolerance = 1;
        // An editing leftover: drawn like any road, but the road net drops
        // it at build, so routes never follow it.
        bool temporary = false;
    };

    // A walkable area whose border runs through at least three nodes, in order.
    struct RoadChunk {
        int id = 0;
        std::string chunkName;
        std::vector<std::string> roadNetNodes;  // node keys
        float upTolerance = 2;
        float downTolerance = 1;
    };

    struct Floor {
        std::string floorId;                   // unique within its building
        std::string floorName;                 // text id
        int level = 0;                         // strictly increasing from the lowest floor up
        float height = 3;                      // metres, floor to floor
        std::vector<std::string> focalPoints;  // focal point ids shown on this floor
    };

    struct Building {
        std::string buildingId;
        std::string buildingName;         // text id
        std::string buildingDescription;  // text id; may be empty
        bool supportInteriorView = false;
        std::vector<engine::Vector2>
            footprint;  // (x, z) corners, either winding, no closing repeat
        engine::Color color{0.82f, 0.80f, 0.76f, 1};
        std::vector<Floor> floors;     // lowest first
        std::string locationNode;      // node key of the road node serving it; may be empty
        std::string centerFocalPoint;  // focal point id for the minimap marker; may be empty
        std::vector<std::string> navigatableFocalPoints;
        std::vector<std::string> exteriorFocalPoints;
        std::vector<std::string> interiorFocalPoints;
        float viewDistanceMin = 5;
        float viewDistanceMax = 20;
        // Ground rectangle for the inspection camera's focus point; when the
        // file gives none, the footprint's bounds.
        engine::Vector2 viewFocusPointMin;
        engine::Vector2 viewFocusPointMax;
        float minimumZoomLevelOfInternalView = 2;

        // Sum of the floor heights.
        float height() const;
    };

    struct FocalPoint {
        std::string id;  // unique; buildings name their focal points by it
        engine::Vector3 position;
        std::string pointNameTextId;   // text id
        std::string pointDescription;  // text id; may be empty
        std::string targetBuildingId;  // empty: belongs to no building
        int maxObstaclesAllowed = 100;
        bool hasDetailInfoButton = false;
        int signGroup = -1;  // index into signGroups; -1: not an overview sign
    };

    // One leaf of a door: its hinge position under the door object and the
    // two local Euler angles (degrees) it swings between.
    struct DoorLeaf {
        engine::Vector3 position;
        engine::Vector3 size{1, 2.2f, 0.08f};  // metres: width, height, thickness
        engine::Vector3 closedState;
        engine::Vector3 openState;
    };

    // What every networked on/off world object shares.
    struct Toggle {
        std::string id;  // unique among doors, fountains and switches
        engine::Vector3 position;
        engine::Vector3 rotation;  // Euler degrees
        bool authorized = true;
        bool isOn = false;            // initial state
        std::string closeStateText;   // text id of the button while off
        std::string openStateText;    // text id of the button while on
        std::string interactionText;  // text id
    };

    struct Door : Toggle {
        std::vector<DoorLeaf> doors;
        float smoothTime = 0.4f;  // seconds
    };

    struct Fountain : Toggle {
        float radius = 2;  // metres, of the basin
    };

    struct Checkpoint {
        int checkpointNumber = 0;  // unique
        engine::Vector3 position;
        std::string interactionText;  // text id
    };

    struct Minimap {
        // World corners of the map picture. Both world axes run reversed on
        // the map, so the left-bottom corner has the larger x and z.
        engine::Vector3 locatorLeftBottom;
        engine::Vector3 locatorRightTop;
        // Bounds of the map centre in the map's negated world form.
        engine::Vector3 mapMinViewPointInWorldSpace;
        engine::Vector3 mapMaxViewPointInWorldSpace;
        std::vector<float> scaleLevels;  // metres, longest first
        // Points of interest with a marker of their own on the map.
        struct ScenerySpot {
            std::string focalPoint;  // focal point id; the marker sits there and shows its name
            int spotType = 0;        // index of the marker's picture
            float minimumZoomLevel = 2;  // the marker shows above this zoom level
        };
        std::vector<ScenerySpot> scenerySpots;
    };

    struct VegetationGroup {
        std::string group;  // one of kVegetationGroupNames
        std::vector<engine::Vector3> positions;
    };

    std::string source;  // the file it was read from
    Ground ground;
    std::vector<RoadNode> nodes;
    std::vector<RoadEdge> edges;
    std::vector<RoadChunk> chunks;
    std::vector<Building> buildings;
    std::vector<std::string> signGroups;  // object names of the overview's sign groups
    std::vector<FocalPoint> focalPoints;
    std::vector<Door> doors;
    std::vector<Fountain> fountains;
    std::vector<Toggle> switches;
    std::vector<Checkpoint> checkpoints;
    Minimap minimap;
    std::vector<VegetationGroup> vegetation;

    // Lookups by key; null when absent. Pointers live as long as the SiteData
    // is not changed.
    const RoadNode* FindNode(std::string_view key) const;
    const Building* FindBuilding(std::string_view buildingId) const;
    const FocalPoint* FindFocalPoint(std::string_view id) const;
};

}  // namespace Velmara3D::World
