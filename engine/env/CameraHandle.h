// SPDX-License-Identifier: MIT
#pragma once
// An opaque reference to a camera that the sky should draw for: the camera's
// instance id, which the engine never reuses, so a handle to a destroyed
// camera matches nothing. Id 0 is no camera.

#include <cstdint>

namespace engine::env {

struct CameraHandle {
    std::uint64_t id = 0;
    constexpr bool operator==(const CameraHandle&) const = default;
    constexpr explicit operator bool() const { return id != 0; }
};

}  // namespace engine::env
