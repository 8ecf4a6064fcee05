// SPDX-License-Identifier: MIT
#pragma once
// The few low-polygon meshes the site's plants are made of, each built once
// per process and shared by every plant that uses it (the GL backend then
// keeps one upload per shape). Unit shapes are scaled by the plant parts'
// transforms; the combined crowns are built at their final size so that a
// plant draws as one trunk and one crown. Main thread only.

#include <memory>

#include "engine/render/Mesh.h"

namespace Velmara3D::Scenes {

using MeshPtr = std::shared_ptr<const engine::render::Mesh>;

// A sphere of diameter 1 about the origin (8 sides, 6 rings: 80 triangles).
MeshPtr PlantSphereMesh();
// A six-sided cylinder of diameter 1 and height 1, its base at y = 0.
MeshPtr TrunkMesh();
// Three cones stacked into a conifer's crown, 7 m tall above y = 0.
MeshPtr ConiferCrownMesh();
// Three overlapping spheres: a wide canopy about 6 m across, its centre at y = 0.
MeshPtr CanopyCrownMesh();
// Three small spheres on the ground: a bush about 2.4 m across, 1.4 m high.
MeshPtr BushMesh();
// A hedge 8 m long (along x), 1.2 m wide and 1.4 m high with a rounded top,
// standing on y = 0.
MeshPtr HedgeMesh();

}  // namespace Velmara3D::Scenes
