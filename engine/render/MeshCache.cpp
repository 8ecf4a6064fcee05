// SPDX-License-Identifier: MIT
#include "engine/render/MeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/LoadObjMesh.h"

namespace engine::render {

// Looks a mesh up by id and, on a miss, loads it from below the root and stores the outcome under
// that id. Entries stay when the root changes, so a new root affects just ids not yet asked for.
std::shared_ptr<const Mesh> MeshCache::Get(std::string_view id) {
    auto it = meshes_.find(id);
    if (it != meshes_.end()) return it->second;
    std::string error;
    auto mesh = LoadObjMesh(root_ / std::filesystem::path(std::string(id)), &error);
    std::shared_ptr<const Mesh> shared;
    if (mesh)
        shared = std::make_shared<const Mesh>(std::move(*mesh));
    else
        Log::Warning("Mesh \"" + std::string(id) + "\" not loaded: " + error);
    // A null is stored too, which is what stops a failed file from being read again.
    meshes_.emplace(std::string(id), shared);
    return shared;
}

}  // namespace engine::render
