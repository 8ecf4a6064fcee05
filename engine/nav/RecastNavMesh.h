// SPDX-License-Identifier: MIT
#pragma once
// A navigation mesh built with Recast from NavGeometry and queried with
// Detour, as one tile. Owned by whoever builds or loads it; queries run on
// the main thread. Its bytes (Serialize) are the Detour tile as built, so a
// cached mesh answers exactly like a fresh one.
//
// Path queries keep at most kMaxPathPolygons polygons: a longer way comes
// back Partial, ending where the kept polygons end, and the caller may go on
// from there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {

struct NavBuildSettings {
    float cellSize = 0.3f;       // metres, horizontal voxel size
    float cellHeight = 0.2f;     // metres, vertical voxel size
    float agentHeight = 2.0f;    // metres of headroom a person needs
    float agentRadius = 0.4f;    // metres kept clear of walls
    float agentMaxClimb = 0.45f; // metres of step a person walks up
    float agentMaxSlope = 45;    // degrees
};

inline constexpr int kMaxPathPolygons = 256;
inline constexpr int kMaxPathCorners = 256;
// Half-size of the box in which a query point is snapped to the mesh (metres).
inline constexpr float kQuerySnapHalfWidth = 2.0f;
inline constexpr float kQuerySnapHalfHeight = 4.0f;

class RecastNavMesh final : public NavMesh {
  public:
    ~RecastNavMesh() override;

    // Null (and a log line) when the geometry holds nothing walkable or a
    // build step fails.
    static std::unique_ptr<RecastNavMesh> Build(const NavGeometry& geometry,
                                                const NavBuildSettings& settings = {});
    // Null when `bytes` is not a tile this code can use.
    static std::unique_ptr<RecastNavMesh> FromBytes(std::string_view bytes);
    const std::string& bytes() const { return bytes_; }

    NavPath FindPath(Vector3 start, Vector3 destination) const override;
    int polygonCount() const;

  private:
    RecastNavMesh() = default;
    bool Init(std::string bytes);
    struct Detour;
    std::unique_ptr<Detour> d_;
    std::string bytes_;
};

// Hash of what decides a build's result: the geometry and the settings.
uint64_t BuildKey(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine::nav
