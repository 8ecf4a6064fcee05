// SPDX-License-Identifier: MIT
#pragma once
// Small builders for the sticker interface's templates: labels, buttons,
// columns and rows laid out by layout groups. Every label that shows what a
// user wrote is plain text (no rich-text tags), so a title cannot restyle
// the dialog around it. Used while a template is being built.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Velmara3D::Multiplayer::Stickers::Widgets {

inline const engine::Color kPanelColour{0.1f, 0.11f, 0.13f, 0.92f};
inline const engine::Color kTextColour{0.93f, 0.94f, 0.96f, 1};
inline const engine::Color kDimTextColour{0.65f, 0.68f, 0.72f, 1};
inline const engine::Color kAccentColour{0.22f, 0.6f, 0.86f, 1};
inline const engine::Color kQuietButtonColour{0.3f, 0.32f, 0.36f, 1};
// The grey of a name that could not be looked up.
inline const engine::Color kUnknownNameColour{0.5f, 0.5f, 0.5f, 1};

// A label child; with `textId` it is localized (a fixed text), else plain.
engine::ui::Text* Label(engine::Object* parent, const std::string& name, float fontSize,
                        engine::ui::TextAnchor alignment, const char* textId = nullptr);
// A button child filling its rectangle, with a centred label.
engine::ui::Button* Button(engine::Object* parent, const std::string& name, const char* textId,
                           engine::Color colour, float fontSize = 17);
// A child that lays its children out top to bottom, each as tall as it
// wants and as wide as the column.
engine::Object* Column(engine::Object* parent, const std::string& name, float spacing, float padding = 0);
// A child row of fixed height inside a column, laying its children out left
// to right.
engine::Object* Row(engine::Object* parent, const std::string& name, float height, float spacing = 8);
// Gives a child of a row a fixed width (< 0: it takes the rest of the row).
void FixWidth(engine::Object* o, float width);

}  // namespace Velmara3D::Multiplayer::Stickers::Widgets
