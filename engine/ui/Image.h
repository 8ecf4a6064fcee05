// SPDX-License-Identifier: MIT
#pragma once
// A picture (or a plain coloured rectangle when it has no sprite), optionally
// filled only partly (`fillAmount` 0..1) for bars and round progress marks.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // asset id of the picture; empty: a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine::ui
