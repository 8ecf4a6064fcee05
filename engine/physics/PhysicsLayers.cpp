// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsLayers.h"

#include <array>

namespace engine::physics {

namespace {

// The table is built on first use, so a DefineLayer call from another file's static initialiser
// already finds the built-in names.
std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        n[kDefaultLayer] = "Default";
        n[kIgnoreRaycastLayer] = "Ignore Raycast";
        return n;
    }();
    return names;
}

}  // namespace

bool DefineLayer(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) return false;
    const int existing = NameToLayer(name);
    if (existing == layer) return true;
    // A name stays with the layer that has it, which keeps NameToLayer unambiguous. A layer that
    // already has a different name is simply renamed below.
    if (existing >= 0) return false;
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // "Default" and "Ignore Raycast" together give 1 | 4 = 5.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine::physics
