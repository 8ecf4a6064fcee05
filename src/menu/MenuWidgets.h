// SPDX-License-Identifier: MIT
#pragma once
// Small builders of the main menu's interface objects: placed rectangles,
// labels, buttons and input fields in the menu's look. Each returns the new
// object's main component; the object is a child of `parent`.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Velmara3D::UI::Menu {

inline constexpr engine::Color kPanelColor{0.08f, 0.09f, 0.11f, 0.88f};
inline constexpr engine::Color kButtonColor{0.22f, 0.6f, 0.86f, 1};
inline constexpr engine::Color kQuietButtonColor{0.2f, 0.22f, 0.26f, 1};

// A rectangle anchored at one point of its parent (anchor and pivot equal),
// `size` large, at `position` from that point.
engine::Object* Place(engine::Object* parent, const char* name, engine::Vector2 anchor,
                      engine::Vector2 size, engine::Vector2 position);
// A rectangle filling its parent inside the insets (left/bottom, right/top).
engine::Object* Fill(engine::Object* parent, const char* name, engine::Vector2 offsetMin = {},
                     engine::Vector2 offsetMax = {});
// A label on `o`; with a text id it follows the language.
engine::ui::Text* Label(engine::Object* o, float fontSize, engine::ui::TextAnchor alignment,
                        const char* textId = nullptr);
// A coloured button with a centred label (text id) and a click action.
engine::ui::Button* MenuButton(engine::Object* o, const char* textId, std::function<void()> onClick,
                               engine::Color color = kButtonColor);
// A single-line input field with a placeholder (text id) and a starting text.
engine::ui::InputField* MenuField(engine::Object* o, const char* placeholderId, std::string text);

}  // namespace Velmara3D::UI::Menu
