// SPDX-License-Identifier: MIT
#pragma once
// Reads a simple Wavefront-style text mesh: "v x y z" positions, optional
// "vn x y z" normals and "f" faces of three or more corners ("i", "i/t",
// "i//n" or "i/t/n"; negative indices count from the end). Faces without
// normals get their flat face normal. Texture coordinates, groups and
// materials are ignored. Coordinates are taken as they stand (the site's
// files are written in the engine's left-handed, y-up frame).
//
// Returns the mesh, or nullopt with `error` set for an unreadable file, an
// index out of range or a malformed number. Files above kMaxObjBytes are
// refused before they are read.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

inline constexpr size_t kMaxObjBytes = 64u << 20;  // 64 MiB

std::optional<Mesh> ParseObjMesh(std::string_view text, std::string* error = nullptr);
std::optional<Mesh> LoadObjMesh(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine::render
