// SPDX-License-Identifier: MIT
#include "engine/nav/NavPath.h"

namespace engine::nav {

// Gives each path status a fixed lowercase name; a value outside the enum also reads as "invalid".
const char* ToString(NavPathStatus s) {
    switch (s) {
        case NavPathStatus::Complete: return "complete";
        case NavPathStatus::Partial: return "partial";
        case NavPathStatus::Invalid: return "invalid";
    }
    return "invalid";
}

}  // namespace engine::nav
