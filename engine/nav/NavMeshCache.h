// SPDX-License-Identifier: MIT
#pragma once
// A navigation mesh kept between runs: built once from the geometry and
// written to `folder` under the hash of the geometry and the build settings,
// so a later start with the same geometry loads it instead of rebuilding.
//
// The file: "V3DNAVMC" (8 bytes), the format version (u32), the build key
// (u64), the tile's length (u64), the tile's FNV-1a hash (u64), the tile.
// All integers little-endian. A file whose magic, version, key, length or
// hash does not check out, or whose tile Detour refuses, is rebuilt and
// replaced, never trusted. Writes are atomic. Main thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/RecastNavMesh.h"

namespace engine::nav {

inline constexpr uint32_t kNavMeshCacheFormatVersion = 1;

enum class NavMeshSource { Cache, Built, Failed };

struct LoadedNavMesh {
    std::unique_ptr<RecastNavMesh> mesh;  // null when Failed
    NavMeshSource source = NavMeshSource::Failed;
    std::filesystem::path file;           // the cache file used or written
};

std::filesystem::path NavMeshCacheFile(const std::filesystem::path& folder, uint64_t buildKey);
// The cache file's bytes for a mesh built under `buildKey`.
std::string EncodeNavMeshCache(uint64_t buildKey, const std::string& tile);

LoadedNavMesh LoadOrBuildNavMesh(const NavGeometry& geometry, const std::filesystem::path& folder,
                                 const NavBuildSettings& settings = {});

}  // namespace engine::nav
