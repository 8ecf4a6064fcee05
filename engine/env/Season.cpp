// SPDX-License-Identifier: MIT
#include "engine/env/Season.h"

namespace engine::env {

Season SeasonOfMonth(int month, bool southernHemisphere) {
    if (month < 1 || month > 12) month = 1;
    // December belongs to the winter that continues into January.
    int index = (month % 12) / 3;  // 0 winter, 1 spring, 2 summer, 3 autumn
    static constexpr Season kNorth[4] = {Season::Winter, Season::Spring, Season::Summer,
                                         Season::Autumn};
    static constexpr Season kSouth[4] = {Season::Summer, Season::Autumn, Season::Winter,
                                         Season::Spring};
    return southernHemisphere ? kSouth[index] : kNorth[index];
}

}  // namespace engine::env
