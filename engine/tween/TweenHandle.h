// SPDX-License-Identifier: MIT
#pragma once
// Names one tween of a TweenManager, to stop it or ask whether it still runs.
// A plain value: keeping a handle keeps nothing alive, and a handle of a tween
// that has ended simply stops matching anything.

#include <cstdint>

namespace engine {

struct TweenHandle {
    std::uint64_t id = 0;  // 0: no tween
    // Whether the handle was ever given a tween (it may have ended since; ask
    // TweenManager::IsActive for that).
    constexpr bool IsValid() const { return id != 0; }
    constexpr bool operator==(const TweenHandle&) const = default;
};

}  // namespace engine
