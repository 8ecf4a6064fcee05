// SPDX-License-Identifier: MIT
#pragma once
// Gathers the interface part of a frame into `out`: every active, enabled
// root Canvas in ascending sortingOrder (creation order breaks ties), each
// tree in hierarchy order (a parent before its children, siblings in order).
// Drawn per object: Image (plain rectangle or sprite picture, preserved
// aspect, Filled horizontally, vertically or radially by fillAmount) and
// Text (glyphs from `font`; without a font no text is drawn). Colours are
// the graphic's colour times its tint with alpha times every CanvasGroup
// above. An enabled Mask or RectMask2D clips its descendants to its
// rectangle (nested masks intersect; clipping is by the mask's screen
// bounding box, so a rotated mask clips to the box around it); a Mask with
// showMaskGraphic false hides its own graphic. Every canvas is drawn over the
// screen whatever its render mode, and every label uses the one typeface of
// `font` whatever its `font` name says.

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/PictureCache.h"
#include "engine/ui/Text.h"

namespace engine {
class Runtime;
}

namespace engine::render {

void CollectInterfaceDraws(const Runtime& runtime, Font* font, PictureCache& pictures,
                           UiDrawList& out);

// The size a label needs with this font (what Text::SetMeasure installs).
Vector2 MeasureText(Font& font, const ui::Text& text, float maxWidth);

}  // namespace engine::render
