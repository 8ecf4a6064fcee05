// SPDX-License-Identifier: MIT
#pragma once
// The common base of the three kinds of road-net element (RoadNetNode,
// RoadNetEdge, RoadNetChunk): a reference of this type is tested for its
// concrete kind with dynamic_cast. Scene component; main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Velmara3D::Functions::Navigation::RoadSystem {

class RoadNetElement : public engine::Component {};

// "(x, y, z)" with two decimals: how positions read in element texts and logs.
std::string VectorText(engine::Vector3 v);

}  // namespace Velmara3D::Functions::Navigation::RoadSystem
