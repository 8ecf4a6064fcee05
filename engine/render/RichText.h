// SPDX-License-Identifier: MIT
#pragma once
// Splits a label's UTF-8 text into runs of one colour and weight. With rich
// text on, <color=#rrggbb>, <color=#rrggbbaa>, <color=name> (red, green,
// blue, white, black, yellow, cyan, magenta, grey, orange, lime), </color>,
// <b> and </b> change the style (tags nest; a stray closing tag is ignored);
// <i>, <size=N> and their closers are taken out without effect (one face,
// one size per label); <noparse>...</noparse> shows tags as text. Any other
// '<' is shown as it stands, which keeps escaped user text (a '<' followed
// by a zero-width space) visible. Malformed UTF-8 bytes become U+FFFD.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

struct TextRun {
    std::u32string text;
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view utf8, Color baseColor, bool richText);

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine::render
