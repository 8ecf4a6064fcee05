// SPDX-License-Identifier: MIT
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine::nav {

namespace {

// Keeps a built navigation mesh in a file named after its build key. Loading reads that file,
// checks its header and content hash, and hands the tile to RecastNavMesh; if a step fails, the
// mesh is built from the geometry and the file written anew. The encoder and the checker must
// agree on the header's layout.
constexpr char kMagic[8] = {'V', '3', 'D', 'N', 'A', 'V', 'M', 'C'};
// 36 bytes: magic at 0, version at 8, key at 12, length at 20, hash at 28, tile from 36 on.
constexpr size_t kHeaderSize = 8 + 4 + 8 + 8 + 8;

uint64_t Fnv(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void PutLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Does no bounds check; the caller makes sure that at + bytes lies within the input. The cast to
// unsigned char keeps bytes above 127 from being sign-extended.
uint64_t GetLe(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)])) << (8 * i);
    return v;
}

// The tile inside a cache file, or empty when the file does not check out.
std::string_view CheckedTile(std::string_view file, uint64_t buildKey) {
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, 8) != 0) return {};
    if (GetLe(file, 8, 4) != kNavMeshCacheFormatVersion || GetLe(file, 12, 8) != buildKey) return {};
    const uint64_t length = GetLe(file, 20, 8);
    // The size check above keeps this subtraction from wrapping.
    if (length != file.size() - kHeaderSize) return {};
    std::string_view tile = file.substr(kHeaderSize);
    if (Fnv(tile) != GetLe(file, 28, 8)) return {};
    return tile;
}

}  // namespace

std::filesystem::path NavMeshCacheFile(const std::filesystem::path& folder, uint64_t buildKey) {
    char name[64];
    std::snprintf(name, sizeof name, "navmesh-v%u-%016llx.bin", kNavMeshCacheFormatVersion,
                  static_cast<unsigned long long>(buildKey));
    return folder / name;
}

std::string EncodeNavMeshCache(uint64_t buildKey, const std::string& tile) {
    std::string out(kMagic, 8);
    PutLe(out, kNavMeshCacheFormatVersion, 4);
    PutLe(out, buildKey, 8);
    PutLe(out, tile.size(), 8);
    PutLe(out, Fnv(tile), 8);
    out += tile;
    return out;
}

LoadedNavMesh LoadOrBuildNavMesh(const NavGeometry& geometry, const std::filesystem::path& folder,
                                 const NavBuildSettings& settings) {
    LoadedNavMesh out;
    const uint64_t key = BuildKey(geometry, settings);
    out.file = NavMeshCacheFile(folder, key);
    if (auto file = ReadFile(out.file)) {
        // The tile is a view into the file's buffer, which outlives this call; FromBytes makes its
        // own copy.
        if (std::string_view tile = CheckedTile(*file, key); !tile.empty())
            out.mesh = RecastNavMesh::FromBytes(tile);
        if (out.mesh) {
            out.source = NavMeshSource::Cache;
            return out;
        }
        Log::Warning("Navigation mesh: cache file " + out.file.string() +
                     " does not check out; rebuilding");
    }
    out.mesh = RecastNavMesh::Build(geometry, settings);
    // The source is still Failed here, its initial value.
    if (!out.mesh) return out;
    out.source = NavMeshSource::Built;
    // A failed write costs just the cache: the mesh is still returned as Built.
    if (!WriteFileAtomic(out.file, EncodeNavMeshCache(key, out.mesh->bytes())))
        Log::Warning("Navigation mesh: could not write the cache file " + out.file.string());
    return out;
}

}  // namespace engine::nav
