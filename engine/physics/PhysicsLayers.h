// SPDX-License-Identifier: MIT
#pragma once
// Named layers. Every scene object has a layer (Object::layer(), 0..31); a
// collider sits on its object's layer. A layer mask has bit `1 << layer` set
// for each layer it takes in: queries take a mask, and each world's collision
// matrix (PhysicsWorld::IgnoreLayerCollision) says which layer pairs touch.
// In the physics world a collider's filter group is its layer's bit and its
// filter mask is its layer's row of that matrix. A layer outside 0..31 counts
// as the default layer.
//
// The names are one table for the process, filled at start-up by the code
// that owns each layer (the engine names 0 and 2, the character package 8).
// Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;             // "Default"
inline constexpr int kIgnoreRaycastLayer = 2;       // "Ignore Raycast"
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What a query takes in when the caller names no mask: every layer but
// "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) {
    return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : (1u << kDefaultLayer);
}

// Names `layer` (0..31). False (nothing changes) when the layer is out of
// range, the name is empty, or another layer already has the name. Naming a
// layer again with its own name is true.
bool DefineLayer(int layer, std::string_view name);
// The layer with this name, or -1.
int NameToLayer(std::string_view name);
// The layer's name, or "" when it has none (or is out of range).
std::string LayerToName(int layer);
// The mask of the named layers; unknown names add nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);

}  // namespace engine::physics
