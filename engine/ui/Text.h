// SPDX-License-Identifier: MIT
#pragma once
// A text label. With `richText` the text may carry colour tags such as
// <color=#ff0000>red</color>; text that comes from users must be escaped by
// the caller (EscapeRichText) before it is shown that way. Its preferred size
// comes from the renderer's measurement when one is installed, otherwise from
// an estimate of half the font size per character.

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    std::string font = "default";
    float fontSize = 24;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    // Size the text wants, wrapped to `maxWidth` (<= 0: one line per paragraph).
    Vector2 PreferredSize(float maxWidth = 0) const;

    using Measure = std::function<Vector2(const Text&, float maxWidth)>;
    static void SetMeasure(Measure m);

private:
    std::string text_;
};

// Text without its rich-text tags (what a reader sees).
std::string StripRichText(std::string_view text);
// Makes user text safe to show in a rich-text label: '<' cannot open a tag.
std::string EscapeRichText(std::string_view text);
// Number of UTF-16 code units of a UTF-8 text (how character limits count).
size_t Utf16Length(std::string_view utf8);

}  // namespace engine::ui
