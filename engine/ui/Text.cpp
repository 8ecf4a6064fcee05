// SPDX-License-Identifier: MIT
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
// Estimates the room a label's text needs and provides string helpers for rich text and UTF-8.
// PreferredSize hands over to the installed measurement if there is one; otherwise it strips the
// tags and counts code points line by line. The measurement is one static shared by all labels, so
// SetMeasure affects every later call, and setting an empty function brings the estimate back.
Text::Measure& measure() {
    static Text::Measure m;
    return m;
}

// Count of code points (UTF-8 lead bytes).
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void Text::SetMeasure(Measure m) { measure() = std::move(m); }

Vector2 Text::PreferredSize(float maxWidth) const {
    if (measure()) return measure()(*this, maxWidth);
    std::string plain = richText ? StripRichText(text_) : text_;
    const float charW = fontSize * 0.5f, lineH = fontSize * 1.2f;
    float width = 0;
    int lines = 0;
    size_t start = 0;
    // The <= lets an empty text, or the empty piece after a final newline, count as a line: ""
    // gives one line and "a\n" two.
    while (start <= plain.size()) {
        size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        float w = CodePoints(std::string_view(plain).substr(start, end - start)) * charW;
        int wrapped = 1;
        if (wrap && maxWidth > 0 && w > maxWidth) {
            // Wrapping goes by width alone, not by word breaks. At font size 20 a character is 10
            // wide, so 25 of them with maxWidth 100 take 3 lines, 72 high.
            wrapped = static_cast<int>(std::ceil(w / maxWidth));
            w = maxWidth;
        }
        width = std::max(width, w);
        lines += wrapped;
        start = end + 1;
    }
    return {width, lines * lineH};
}

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            std::string_view tag = close == std::string_view::npos ? "" : text.substr(i + 1, close - i - 1);
            auto known = [&](std::string_view name) {
                std::string_view t = tag;
                if (!t.empty() && t[0] == '/') t.remove_prefix(1);
                // The name must end the tag or be followed by '=', so <b>, </b> and <size=20> are
                // removed while <br> stays as text.
                return t.substr(0, name.size()) == name &&
                       (t.size() == name.size() || t[name.size()] == '=');
            };
            if (close != std::string_view::npos &&
                (known("color") || known("b") || known("i") || known("size") || known("noparse"))) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "<\xE2\x80\x8B";  // a zero-width space after '<' keeps it from opening a tag
        else
            out += c;
    }
    return out;
}

size_t Utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A four-byte sequence encodes a code point above 0xFFFF, which takes a surrogate pair in
        // UTF-16.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

}  // namespace engine::ui
