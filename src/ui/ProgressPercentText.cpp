// SPDX-License-Identifier: MIT
#include "src/ui/ProgressPercentText.h"

#include <cmath>
#include <limits>

namespace Velmara3D::UI {

std::string ProgressPercentText(float progress) {
    // Kept in float on purpose: 0.29f * 100 is 29 in float but 28.99... in double.
    const float percent = progress * 100.0f;
    int value = 0;
    if (std::isnan(percent)) {
        value = 0;
    } else if (percent >= static_cast<float>(std::numeric_limits<int>::max())) {
        value = std::numeric_limits<int>::max();
    } else if (percent <= static_cast<float>(std::numeric_limits<int>::min())) {
        value = std::numeric_limits<int>::min();
    } else {
        value = static_cast<int>(percent);  // truncates toward zero
    }
    return std::to_string(value) + "%";
}

}  // namespace Velmara3D::UI
