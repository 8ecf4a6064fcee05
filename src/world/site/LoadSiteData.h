// SPDX-License-Identifier: MIT
#pragma once
// Reads a site file (assets/site/site.json) into SiteData. The file is one
// JSON object:
//
//   "format": 1
//   "ground": {"min": [x, z], "max": [x, z], "height": 0, "color": [r, g, b]}
//   "roads": {"nodes": [{"key", "position": [x, y, z], "nodeName", "pointRadius",
//                        "upTolerance", "downTolerance"}],
//             "edges": [{"point1", "point2", "areaWidth", "edgeName", "upTolerance",
//                        "downTolerance"}],
//             "chunks": [{"id", "chunkName", "roadNetNodes": [keys], "upTolerance",
//                         "downTolerance"}]}
//   "buildings": [{"buildingId", "buildingName", "buildingDescription",
//                  "supportInteriorView", "footprint": [[x, z], ...], "color",
//                  "floors": [{"floorId", "floorName", "level", "height", "focalPoints"}],
//                  "locationNode", "centerFocalPoint", "navigatableFocalPoints",
//                  "exteriorFocalPoints", "interiorFocalPoints", "viewDistanceMin",
//                  "viewDistanceMax", "viewFocusPointMin": [x, z], "viewFocusPointMax",
//                  "minimumZoomLevelOfInternalView"}]
//   "signGroups": [names]
//   "focalPoints": [{"id", "position", "pointNameTextId", "pointDescription",
//                    "targetBuildingId", "maxObstaclesAllowed", "hasDetailInfoButton",
//                    "signGroup"}]
//   "doors" / "fountains" / "switches": [{"id", "position", "rotation", "authorized",
//                    "isOn", "closeStateText", "openStateText", "interactionText",
//                    doors: "doors": [{"position", "size", "closedState", "openState"}],
//                    "smoothTime"; fountains: "radius"}]
//   "checkpoints": [{"checkpointNumber", "position", "interactionText"}]
//   "minimap": {"locatorLeftBottom", "locatorRightTop", "mapMinViewPointInWorldSpace",
//               "mapMaxViewPointInWorldSpace", "scaleLevels": [metres, longest first],
//               "scenerySpots": [{"focalPoint", "spotType", "minimumZoomLevel"}]}
//   "vegetation": [{"group", "positions": [[x, y, z], ...]}]
//
// Field meanings and defaults are those of SiteData. Every field is checked:
// a missing required key, a wrong type, a number outside its range (NaN and
// infinities included), an unknown key, a footprint that is not a simple
// polygon, a duplicate key, or a reference to a node, building or focal point
// that does not exist refuses the whole file. Nothing is partly loaded.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/world/site/SiteData.h"

namespace Velmara3D::World {

// Where the program finds the shipped site, from its working folder.
inline constexpr const char* kSiteAssetPath = "assets/site/site.json";
inline constexpr int kSiteFormatVersion = 1;

// Limits of the values a site file may hold (metres unless noted).
inline constexpr float kMaxSiteCoordinate = 5000;
inline constexpr float kMinRoadHalfWidth = 0.05f;
inline constexpr float kMaxRoadHalfWidth = 50;
inline constexpr float kMaxTolerance = 100;
inline constexpr float kMaxPointRadius = 100;
inline constexpr float kMinFloorHeight = 1;
inline constexpr float kMaxFloorHeight = 50;
inline constexpr int kMinFloorLevel = -20;
inline constexpr int kMaxFloorLevel = 200;
inline constexpr size_t kMaxFootprintCorners = 256;
inline constexpr float kMinFootprintArea = 1;  // square metres
inline constexpr float kMaxViewDistance = 10000;
inline constexpr float kMaxZoomLevel = 16;  // minimap zoom levels (powers of two)
inline constexpr float kMaxScaleLevel = 100000;
inline constexpr int kMaxSpotType = 15;  // scenery spot pictures
inline constexpr int kMaxObstacles = 100000;
inline constexpr int kMaxNumberedId = 1000000;   // chunk ids, checkpoint numbers
inline constexpr float kMaxDoorSmoothTime = 60;  // seconds
inline constexpr float kMaxObjectSize = 100;

struct SiteLoadResult {
    std::optional<SiteData> site;
    // When site is empty: "<source>: <reason>" for the file as a whole, or
    // "<source>: <key path>: <reason>", e.g.
    // "assets/site/site.json: roads.edges[3].areaWidth: -2 is out of range [0.05, 50]".
    std::string error;
};

// Parses site text; `source` names it in messages and in SiteData::source.
SiteLoadResult ParseSiteData(std::string_view text, std::string source);
// Reads and parses a site file; a missing or unreadable file is an error.
SiteLoadResult LoadSiteData(const std::filesystem::path& file);

}  // namespace Velmara3D::World
