// SPDX-License-Identifier: MIT
#pragma once
// The tips the loading panel draws from.

#include <string>
#include <vector>

namespace Velmara3D::UI {

struct LoadingTip {
    std::string image;  // picture id
    std::string text;   // text id
};

// Configuration data set with the scene; at least one tip is needed for a tip to show.
struct LoadingTipData {
    std::vector<LoadingTip> loadingTips;
};

}  // namespace Velmara3D::UI
