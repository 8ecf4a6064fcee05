// SPDX-License-Identifier: MIT
#pragma once
// Draws a mesh at its object's transform with one material. The shape is,
// in order of preference: `mesh` (geometry built in code, such as an
// extruded building footprint), else `meshId` (a mesh file under assets/,
// read once and kept by the render system; see LoadObjMesh), else
// `primitive`. A renderer draws while it is active and enabled; switching it
// off hides the object without touching its other components.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"

namespace engine::render {

class MeshRenderer : public Component {
  public:
    PrimitiveType primitive = PrimitiveType::Box;
    // Path below the assets folder, e.g. "meshes/bench.obj"; empty: none.
    std::string meshId;
    std::shared_ptr<const Mesh> mesh;
    Material material;
    // Under a roof: decals that skip sheltered surfaces (the weather's) leave
    // this mesh bare.
    bool sheltered = false;

    // Sets the base colour and emissive colour of the material (what lights,
    // indicators and highlights change at run time).
    void SetColor(Color c) { material.color = c; }
    void SetEmissiveColor(Color c) { material.emissiveColor = c; }
};

}  // namespace engine::render
