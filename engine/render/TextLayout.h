// SPDX-License-Identifier: MIT
#pragma once
// Places the glyphs of a label in its rectangle: paragraphs split at '\n',
// wrapped to the width when asked (after spaces, and around Chinese,
// Japanese and Korean characters, which need no spaces; a word wider than
// the line is split where it overflows), lines aligned left, centre or right
// and the block aligned top, middle or bottom. Coordinates are in the
// rectangle's own units with the origin at its bottom-left corner, y up;
// glyphs are rasterized at `pixelScale` pixels per unit so that scaled
// canvases stay sharp. Zero-width characters (U+200B, U+FEFF) take no room.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

namespace engine::render {

struct TextLayoutRequest {
    const std::vector<TextRun>* runs = nullptr;
    float fontSize = 24;  // units
    float width = 0;      // rectangle size, units; width <= 0 never wraps
    float height = 0;
    bool wrap = true;
    ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
    float pixelScale = 1;  // pixels per unit (> 0)
};

struct PlacedGlyph {
    float x0, y0, x1, y1;  // units, origin bottom-left of the rectangle
    int atlasX, atlasY, atlasW, atlasH;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Vector2 size;  // width of the widest line, height of all lines
    int lineCount = 0;
};

TextLayoutResult LayoutText(Font& font, const TextLayoutRequest& request);

}  // namespace engine::render
