// SPDX-License-Identifier: MIT
#pragma once
// Whether a query (ray, sweep, overlap) reports trigger colliders.

namespace engine::physics {

enum class QueryTriggerInteraction {
    UseGlobal = 0,  // the world's queriesHitTriggers setting (true unless changed)
    Ignore = 1,     // triggers are never reported
    Collide = 2,    // triggers are reported like solid colliders
};

}  // namespace engine::physics
