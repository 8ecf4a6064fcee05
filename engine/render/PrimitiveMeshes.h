// SPDX-License-Identifier: MIT
#pragma once
// The unit shapes of PrimitiveType as meshes (see PrimitiveType.h for their
// extents). Built once per process and shared; never null.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"

namespace engine::render {

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);

// Builders behind PrimitiveMesh; `segments` (>= 3) is the number of sides of
// the cylinder.
Mesh MakeBoxMesh();
Mesh MakePlaneMesh();
Mesh MakeQuadMesh();
Mesh MakeCylinderMesh(int segments = 24);

}  // namespace engine::render
