// SPDX-License-Identifier: MIT
#include "engine/render/RichText.h"

#include <optional>

namespace engine::render {
namespace {

// Parsing walks the bytes, gathers plain text in a pending string and turns it into a run whenever
// a recognised tag may change the style. ApplyTag edits a Style and reports how many bytes to
// skip; zero means the '<' is ordinary text. Decoding waits until a run is flushed, and since tags
// begin and end with ASCII bytes, cutting there does not split a well-formed UTF-8 sequence.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "ff8000" becomes 255, 128, 0, 255.
    // Eight digits overwrite it.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> NamedColor(std::string_view name) {
    struct Entry {
        const char* name;
        Color color;
    };
    static const Entry kNames[] = {
        {"red", Color::FromBytes(255, 0, 0)},      {"green", Color::FromBytes(0, 128, 0)},
        {"blue", Color::FromBytes(0, 0, 255)},     {"white", Color::FromBytes(255, 255, 255)},
        {"black", Color::FromBytes(0, 0, 0)},      {"yellow", Color::FromBytes(255, 255, 0)},
        {"cyan", Color::FromBytes(0, 255, 255)},   {"magenta", Color::FromBytes(255, 0, 255)},
        {"grey", Color::FromBytes(128, 128, 128)}, {"gray", Color::FromBytes(128, 128, 128)},
        {"orange", Color::FromBytes(255, 165, 0)}, {"lime", Color::FromBytes(0, 255, 0)},
    };
    // The match is exact and case-sensitive: "Red" finds nothing, and its tag is then shown as
    // text.
    for (const Entry& e : kNames)
        if (name == e.name) return e.color;
    return std::nullopt;
}

struct Style {
    // The base colour sits at the bottom and is not popped, so back() is valid at each flush.
    std::vector<Color> colors;
    // Depth of open <b> tags, so after "<b><b></b>" the text is still bold.
    int bold = 0;
    bool noparse = false;  // inside <noparse>: tags are plain text
};

bool IsSizeValue(std::string_view v) {
    if (v.empty()) return false;
    for (char c : v)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '%' || c == '+' || c == '-')) return false;
    return true;
}

// Applies the tag at the start of `text` (which begins with '<') to `style`;
// returns its length, or 0 when it is not a tag this parser knows.
size_t ApplyTag(std::string_view text, Style& style) {
    size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view tag = text.substr(1, close - 1);
    // Inside noparse the exact closer is the one tag acted on; the rest returns 0 and stays
    // visible.
    if (style.noparse) {
        if (tag != "/noparse") return 0;
        style.noparse = false;
        return close + 1;
    }
    // Italics and sizes are accepted and dropped: one face, one size per label.
    if (tag == "noparse") {
        style.noparse = true;
    } else if (tag == "i" || tag == "/i" || tag == "/size" ||
               (tag.starts_with("size=") && IsSizeValue(tag.substr(5)))) {
    } else if (tag == "b") {
        ++style.bold;
    } else if (tag == "/b") {
        if (style.bold > 0) --style.bold;
    } else if (tag == "/color") {
        if (style.colors.size() > 1) style.colors.pop_back();
    } else if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        // The size test keeps a lone quote, which is both front and back, from being taken for a
        // pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        auto c = value.starts_with("#") ? ParseHexColor(value.substr(1)) : NamedColor(value);
        // Returning before the push leaves the style untouched, so a tag with an unknown colour
        // has no effect beyond being shown.
        if (!c) return 0;
        style.colors.push_back(*c);
    } else {
        return 0;
    }
    return close + 1;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the number of continuation bytes: 0xC3 >> 5 is 6, so
        // one follows; 0xE2 >> 4 is 14, so two follow. A stray continuation byte such as 0x80 fits
        // no case and gets -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0   ? c
                      : extra == 1 ? (c & 0x1F)
                      : extra == 2 ? (c & 0x0F)
                                   : (c & 0x07);
        // The last continuation byte must lie inside the text; this also guards the reads in the
        // loop below.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each length. The bytes C0 80 decode to 0, below 0x80,
        // and are refused as overlong. Testing ok first keeps an extra of -1 from indexing the
        // table.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skipping one byte, not the whole expected sequence, lets a valid character right
            // after a broken lead byte survive. A text ending in E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<TextRun> ParseRichText(std::string_view utf8, Color baseColor, bool richText) {
    std::vector<TextRun> runs;
    Style style;
    style.colors.push_back(baseColor);
    std::string pending;
    // Ends the current run in the current style. Text whose style equals the previous run's is
    // appended to it, so "a<b></b>b" yields one run.
    auto flush = [&] {
        if (pending.empty()) return;
        std::u32string text = DecodeUtf8(pending);
        pending.clear();
        Color c = style.colors.back();
        bool bold = style.bold > 0;
        if (!runs.empty() && runs.back().color == c && runs.back().bold == bold)
            runs.back().text += text;
        else
            runs.push_back({std::move(text), c, bold});
    };
    for (size_t i = 0; i < utf8.size();) {
        if (richText && utf8[i] == '<') {
            // ApplyTag changes the style at once, but the pending text was written under the old
            // one. The copy is swapped in for the flush and swapped out again afterwards.
            Style before = style;
            size_t len = ApplyTag(utf8.substr(i), style);
            if (len > 0) {
                std::swap(before, style);
                flush();
                std::swap(before, style);
                i += len;
                continue;
            }
        }
        pending += utf8[i++];
    }
    flush();
    return runs;
}

}  // namespace engine::render
