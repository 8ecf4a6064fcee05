// SPDX-License-Identifier: MIT
#pragma once
// Meshes by asset id (a mesh file under `<assetsRoot>/`, see LoadObjMesh),
// read on first use and shared by every renderer that names them. A file
// that cannot be read is logged once and reads as null afterwards (the
// renderer then draws nothing). Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

class MeshCache {
  public:
    explicit MeshCache(std::filesystem::path assetsRoot = "assets")
        : root_(std::move(assetsRoot)) {}
    void SetAssetsRoot(std::filesystem::path root) { root_ = std::move(root); }

    std::shared_ptr<const Mesh> Get(std::string_view id);

  private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
};

}  // namespace engine::render
