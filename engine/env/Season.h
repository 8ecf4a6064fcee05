// SPDX-License-Identifier: MIT
#pragma once
// The season of the sky clock's date. Meteorological seasons by whole months:
// in the northern hemisphere March to May is spring, June to August summer,
// September to November autumn, December to February winter; the southern
// hemisphere has the opposite season in the same month.

namespace engine::env {

enum class Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };

// Season of `month` (1..12); a month outside 1..12 is read as January.
Season SeasonOfMonth(int month, bool southernHemisphere);

}  // namespace engine::env
