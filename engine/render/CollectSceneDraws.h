// SPDX-License-Identifier: MIT
#pragma once
// Gathers the 3-D part of a frame: one CameraDraw per active camera (see
// ActiveCamerasInDrawOrder) with every active, enabled MeshRenderer,
// LineRenderer and Decal of the loaded scenes (each decal with the opaque
// draws its box touches) and the particles of every emitter, expanded to
// quads facing that camera (those within 2 m of it left out). Each camera's aspect is set
// to width / height. Meshes named by id are read through `meshes`.

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/MeshCache.h"

namespace engine {
class Runtime;
}

namespace engine::render {

std::vector<CameraDraw> CollectSceneDraws(const Runtime& runtime, int width, int height,
                                          MeshCache& meshes);

// The triangles of a ribbon `width` wide through `points`, turned toward
// `eye`; joins the last point to the first when `loop`.
std::vector<Vector3> BuildLineRibbon(const std::vector<Vector3>& points, float width, bool loop,
                                     Vector3 eye);

}  // namespace engine::render
