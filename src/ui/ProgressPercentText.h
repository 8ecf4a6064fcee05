// SPDX-License-Identifier: MIT
#pragma once
// The percentage shown beside the loading panel's progress bar.

#include <string>

namespace Velmara3D::UI {

// `progress` × 100 in single precision, truncated toward zero, followed by "%": 0.05 gives
// "5%", 0.92 "92%", 0.999 "99%", 1 "100%". Not clamped: -0.1 gives "-10%". A value that is
// not a number gives "0%" and one beyond the int range the nearest int limit.
std::string ProgressPercentText(float progress);

}  // namespace Velmara3D::UI
