// SPDX-License-Identifier: MIT
#pragma once
// How an on-screen stick's base reacts to a press.

#include <cstdint>

enum class StickType : std::int32_t {
    Fixed = 0,     // the base stays where it was placed
    Floating = 1,  // the base jumps under the finger at each press
    Dynamic = 2,   // as Floating, and the base follows a finger pulled beyond the range
};
