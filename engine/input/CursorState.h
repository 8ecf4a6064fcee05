// SPDX-License-Identifier: MIT
#pragma once
// What the program wants of the pointer cursor. State only: the window layer
// reads it each frame and applies it to the platform cursor.

namespace engine::input {

enum class CursorLockMode { None, Locked, Confined };

struct CursorState {
    CursorLockMode lockMode = CursorLockMode::None;
    bool visible = true;
    constexpr bool operator==(const CursorState&) const = default;
};

}  // namespace engine::input
