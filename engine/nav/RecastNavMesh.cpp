// SPDX-License-Identifier: MIT
#include "engine/nav/RecastNavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine::nav {

namespace {

// Turns triangles into a Detour tile and answers path queries on it. Build validates the geometry,
// has BuildTile run the Recast stages in order, and passes the tile's bytes to Init; FromBytes
// checks the header of stored bytes and joins at Init. Init keeps the bytes for caching and gives
// Detour a separate copy, with the query and filter that FindPath uses. The walk flag ties both
// halves together: BuildTile sets it on walkable polygons and the filter demands it.
constexpr unsigned short kWalkFlag = 1;
// Bounds the nodes one search may use; when they run out, Detour returns the best way found so
// far.
constexpr int kMaxQueryNodes = 4096;
constexpr int kVertsPerPoly = 6;

// Frees what Recast allocates, whatever step fails.
struct RecastParts {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Recast's free functions accept null, so a return at an early stage is fine with the later
    // parts still unset.
    ~RecastParts() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Returns false so that a failing step can log and leave in one statement.
bool Fail(const char* step) {
    Log::Error(std::string("Navigation mesh: build failed at ") + step);
    return false;
}

// Runs Recast and Detour's tile builder; fills `out` with the tile's bytes.
bool BuildTile(const NavGeometry& g, const NavBuildSettings& s, std::string& out) {
    // False turns off Recast's own logging and timers, so failures are reported through Fail.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole voxels, rounded to the strict side: headroom and radius up, climb down.
    // With the defaults, height 2.0 / 0.2 gives 10, climb 0.45 / 0.2 = 2.25 gives 2, and radius
    // 0.4 / 0.3 = 1.33 gives 2, or 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells. With 0.3 m cells, isolated regions under 64 cells (5.76 square
    // metres) are dropped, and those under 400 cells (36 square metres) are merged into a
    // neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    const int nverts = static_cast<int>(g.positions.size());
    const int ntris = static_cast<int>(g.triangleCount());
    std::vector<float> verts(g.positions.size() * 3);
    for (size_t i = 0; i < g.positions.size(); ++i) {
        verts[3 * i] = g.positions[i].x;
        verts[3 * i + 1] = g.positions[i].y;
        verts[3 * i + 2] = g.positions[i].z;
    }
    std::vector<int> tris(g.indices.begin(), g.indices.end());
    // Recast takes a triangle's up side from its winding; geometry may come
    // either way, so every triangle is turned to face up.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vector3 a = g.positions[g.indices[t]], b = g.positions[g.indices[t + 1]],
                      c = g.positions[g.indices[t + 2]];
        // For a (0,0,0), b (1,0,0), c (0,0,1) the cross product's y is -1, so b and c swap.
        // Vertical triangles give 0 and stay as they are.
        if (Vector3::Cross(b - a, c - a).y < 0) std::swap(tris[t + 1], tris[t + 2]);
    }
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Geometry without ground extent (a lone wall) leaves Recast no grid.
    if (cfg.width < 1 || cfg.height < 1) return Fail("heightfield (no ground extent)");

    RecastParts p;
    p.hf = rcAllocHeightfield();
    if (!p.hf || !rcCreateHeightfield(&ctx, *p.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                      cfg.cs, cfg.ch))
        return Fail("heightfield");
    // Starts as RC_NULL_AREA (0); the next call marks just the triangles that are flat enough.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    // Obstacles block whatever their slope: their tops are never walkable.
    for (int i = 0; i < ntris; ++i)
        if (!g.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *p.hf,
                              cfg.walkableClimb))
        return Fail("rasterize");
    // This filter can make spans walkable, while the next two only take walkability away. It must
    // run first, or it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.hf);

    p.chf = rcAllocCompactHeightfield();
    if (!p.chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.hf, *p.chf))
        return Fail("compact heightfield");
    // Obstacles first, so that the erosion keeps the agent's radius off them too.
    for (const NavObstacle& o : g.obstacles) {
        std::vector<float> poly;
        // The ground polygon's second coordinate is world z. Recast takes the height range from
        // minY and maxY below, not from the y stored with each corner.
        for (Vector2 c : o.corners) poly.insert(poly.end(), {c.x, o.minY, c.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.corners.size()), o.minY, o.maxY,
                             RC_NULL_AREA, *p.chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf)) return Fail("erode");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *p.chf)) return Fail("distance field");
    // The border size is 0 because the mesh is a single tile with no neighbours to connect to.
    if (!rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("regions");
    p.cset = rcAllocContourSet();
    if (!p.cset ||
        !rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset))
        return Fail("contours");
    p.pmesh = rcAllocPolyMesh();
    if (!p.pmesh || !rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh))
        return Fail("polygon mesh");
    p.dmesh = rcAllocPolyMeshDetail();
    if (!p.dmesh || !rcBuildPolyMeshDetail(&ctx, *p.pmesh, *p.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *p.dmesh))
        return Fail("detail mesh");
    if (p.pmesh->npolys == 0) return Fail("polygon mesh (nothing walkable)");
    // Detour stores vertex indices in 16 bits, which limits what one tile can hold.
    if (p.pmesh->nverts >= 0xffff) return Fail("polygon mesh (too many vertices for one tile)");
    for (int i = 0; i < p.pmesh->npolys; ++i)
        p.pmesh->flags[i] = p.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // Zeroed, so the fields not set below mean no off-mesh links and tile position 0, 0.
    dtNavMeshCreateParams params{};
    params.verts = p.pmesh->verts;
    params.vertCount = p.pmesh->nverts;
    params.polys = p.pmesh->polys;
    params.polyAreas = p.pmesh->areas;
    params.polyFlags = p.pmesh->flags;
    params.polyCount = p.pmesh->npolys;
    params.nvp = p.pmesh->nvp;
    params.detailMeshes = p.dmesh->meshes;
    params.detailVerts = p.dmesh->verts;
    params.detailVertsCount = p.dmesh->nverts;
    params.detailTris = p.dmesh->tris;
    params.detailTriCount = p.dmesh->ntris;
    // Detour wants the agent's sizes in world units here, not the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, p.pmesh->bmin);
    rcVcopy(params.bmax, p.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("tile data");
    // The tile was allocated by Detour, so it is copied out and then released with dtFree.
    out.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    dtFree(data);
    return true;
}

void ToFloats(Vector3 v, float* f) {
    f[0] = v.x;
    f[1] = v.y;
    f[2] = v.z;
}

}  // namespace

struct RecastNavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    ~Detour() {
        // The query points into the mesh, so it goes first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// Defined here because the unique_ptr can destroy Detour only where that type is complete.
RecastNavMesh::~RecastNavMesh() = default;

// On false the object is half set up and must be dropped, as both callers do.
bool RecastNavMesh::Init(std::string bytes) {
    bytes_ = std::move(bytes);
    d_ = std::make_unique<Detour>();
    d_->mesh = dtAllocNavMesh();
    if (!d_->mesh || bytes_.size() < sizeof(dtMeshHeader)) return false;
    // Detour reads the tile in place and may write its runtime links into it;
    // it gets its own copy, freed with the mesh.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes_.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, bytes_.data(), bytes_.size());
    if (dtStatusFailed(d_->mesh->init(data, static_cast<int>(bytes_.size()), DT_TILE_FREE_DATA))) {
        // Detour takes ownership through DT_TILE_FREE_DATA only when init succeeds; after a
        // failure the copy is still ours to free.
        dtFree(data);
        return false;
    }
    d_->query = dtAllocNavMeshQuery();
    // The query is bound to the mesh, so the mesh has to be initialised before it.
    if (!d_->query || dtStatusFailed(d_->query->init(d_->mesh, kMaxQueryNodes))) return false;
    d_->filter.setIncludeFlags(kWalkFlag);
    d_->filter.setExcludeFlags(0);
    return true;
}

std::unique_ptr<RecastNavMesh> RecastNavMesh::Build(const NavGeometry& geometry,
                                                    const NavBuildSettings& settings) {
    // BuildTile indexes positions and flags without checks, so the counts must match and each
    // index must be in range before it runs.
    bool sound = geometry.triangleCount() > 0 && geometry.indices.size() == 3 * geometry.triangleCount();
    for (uint32_t i : geometry.indices) sound = sound && i < geometry.positions.size();
    if (!sound) {
        Log::Error("Navigation mesh: no geometry to build from");
        return nullptr;
    }
    std::string bytes;
    if (!BuildTile(geometry, settings, bytes)) return nullptr;
    std::unique_ptr<RecastNavMesh> m(new RecastNavMesh());
    if (!m->Init(std::move(bytes))) {
        Fail("init");
        return nullptr;
    }
    return m;
}

std::unique_ptr<RecastNavMesh> RecastNavMesh::FromBytes(std::string_view bytes) {
    // Check the header before Detour trusts any offset in it.
    if (bytes.size() < sizeof(dtMeshHeader)) return nullptr;
    dtMeshHeader h;
    // Copied out because the view need not be aligned for the struct; in a cache file the tile
    // starts at byte 36.
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return nullptr;
    std::unique_ptr<RecastNavMesh> m(new RecastNavMesh());
    if (!m->Init(std::string(bytes))) return nullptr;
    return m;
}

int RecastNavMesh::polygonCount() const {
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* nm = d_->mesh;
    int n = 0;
    for (int i = 0; i < nm->getMaxTiles(); ++i)
        if (const dtMeshTile* t = nm->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

NavPath RecastNavMesh::FindPath(Vector3 start, Vector3 destination) const {
    // Starts as Invalid with no corners, and each early return below hands it back that way.
    NavPath result;
    const float ext[3] = {kQuerySnapHalfWidth, kQuerySnapHalfHeight, kQuerySnapHalfWidth};
    float sp[3], dp[3], snappedStart[3], snappedEnd[3];
    ToFloats(start, sp);
    ToFloats(destination, dp);
    dtPolyRef startRef = 0, endRef = 0;
    d_->query->findNearestPoly(sp, ext, &d_->filter, &startRef, snappedStart);
    d_->query->findNearestPoly(dp, ext, &d_->filter, &endRef, snappedEnd);
    // A reference stays 0 when no walkable polygon lies in the search box, which is why the calls'
    // statuses need no check.
    if (!startRef || !endRef) return result;

    dtPolyRef polys[kMaxPathPolygons];
    int npolys = 0;
    const dtStatus st = d_->query->findPath(startRef, endRef, snappedStart, snappedEnd, &d_->filter,
                                            polys, &npolys, kMaxPathPolygons);
    if (dtStatusFailed(st) || npolys == 0) return result;
    float end[3];
    std::memcpy(end, snappedEnd, sizeof end);
    // The corridor stops short of endRef when the two are not connected, or when the polygon
    // buffer or the search nodes run out.
    const bool reached = polys[npolys - 1] == endRef;
    // Moves the end onto the last polygon reached, so that the corners stay inside the corridor.
    if (!reached) d_->query->closestPointOnPoly(polys[npolys - 1], snappedEnd, end, nullptr);

    float straight[kMaxPathCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(d_->query->findStraightPath(snappedStart, end, polys, npolys, straight,
                                                   nullptr, nullptr, &ncorners, kMaxPathCorners)) ||
        ncorners == 0)
        return result;
    for (int i = 0; i < ncorners; ++i)
        result.corners.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    result.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    return result;
}

uint64_t BuildKey(const NavGeometry& geometry, const NavBuildSettings& s) {
    uint64_t h = geometry.Hash();
    // Continues the geometry's hash over the raw bytes of these floats. A new setting that affects
    // the build must be added here, or a mesh cached under another value would be loaded.
    // Constants inside BuildTile are not part of the key: after changing one, raise
    // kNavMeshCacheFormatVersion.
    const float values[] = {s.cellSize,      s.cellHeight,    s.agentHeight,
                            s.agentRadius,   s.agentMaxClimb, s.agentMaxSlope};
    const auto* p = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < sizeof values; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace engine::nav
