// SPDX-License-Identifier: MIT
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Layout flattens the runs into one item list, cuts it at newlines into paragraphs, wraps those
// into lines and then places each line's glyphs. Lines are index ranges into the item list, so the
// list must not change once wrapping has begun. Glyphs come in whole pixel sizes, and each metric
// is multiplied by k to return to the rectangle's units.
struct Item {
    char32_t cp;
    Color color;
    bool bold;
    Glyph glyph;    // copied: a later glyph may clear the atlas's map
    float advance;  // units
};

bool IsZeroWidth(char32_t c) { return c == 0x200B || c == 0xFEFF || c == '\r'; }
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Scripts written without spaces: a line may break before or after them.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

struct Line {
    size_t begin, end;  // items [begin, end)
    float width;
};

// Splits items [begin, end) of one paragraph into lines no wider than `maxWidth`.
void WrapParagraph(const std::vector<Item>& items, size_t begin, size_t end, float maxWidth,
                   std::vector<Line>& lines) {
    size_t lineStart = begin;
    float x = 0;
    size_t lastBreak = begin;  // a line may end before this item (begin: none yet)
    for (size_t i = begin; i < end; ++i) {
        const Item& it = items[i];
        // Item i may start a new line if a space precedes it or either neighbour breaks anywhere.
        // The space itself stays at the end of the earlier line.
        if (i > lineStart &&
            (IsSpace(items[i - 1].cp) || BreaksAnywhere(it.cp) || BreaksAnywhere(items[i - 1].cp)))
            lastBreak = i;
        // A space may hang over the edge without forcing a break. Requiring i > lineStart gives
        // each wrapped line at least one item, even when a single glyph is wider than maxWidth.
        // With width 10 and advances of 4, "ab cd" reaches 12 after the space; 'c' then overflows
        // and the cut falls before it.
        if (maxWidth > 0 && x + it.advance > maxWidth && i > lineStart && !IsSpace(it.cp)) {
            size_t cut = lastBreak > lineStart ? lastBreak : i;
            float w = 0;
            for (size_t k = lineStart; k < cut; ++k) w += items[k].advance;
            lines.push_back({lineStart, cut, w});
            lineStart = cut;
            lastBreak = cut;
            x = 0;
            // Items between the cut and i move to the new line, so x restarts with their total
            // width instead of zero.
            for (size_t k = lineStart; k < i; ++k) x += items[k].advance;
        }
        x += it.advance;
    }
    // Pushed even when the paragraph is empty, so a blank line keeps its height.
    lines.push_back({lineStart, end, x});
}

// Width of a line without its trailing spaces (what alignment centres).
float VisibleWidth(const std::vector<Item>& items, const Line& l) {
    float w = l.width;
    for (size_t k = l.end; k > l.begin && IsSpace(items[k - 1].cp); --k) w -= items[k - 1].advance;
    return std::max(w, 0.0f);
}

}  // namespace

TextLayoutResult LayoutText(Font& font, const TextLayoutRequest& rq) {
    TextLayoutResult out;
    // Written as a negation so that a NaN size is turned away too.
    if (!(rq.fontSize > 0)) return out;
    const float scale = rq.pixelScale > 0 ? rq.pixelScale : 1;
    const int px =
        std::clamp(static_cast<int>(std::lround(rq.fontSize * scale)), 1, kMaxGlyphPixelSize);
    // Dividing by the rounded and clamped px, not by scale, keeps the text at its requested size.
    // Size 24 at scale 1.3 is 31.2, drawn at 31 pixels, and k is 24/31.
    const float k = rq.fontSize / static_cast<float>(px);  // units per glyph pixel
    FontMetrics fm = font.Metrics(px);

    std::vector<Item> items;
    std::vector<size_t> breaks;  // indices of '\n'
    if (rq.runs)
        for (const TextRun& run : *rq.runs)
            for (char32_t c : run.text) {
                if (c == '\n') {
                    breaks.push_back(items.size());
                    // The newline stays in the list with no width so that the indices in breaks
                    // match the items; each paragraph ends before it and the next starts after it.
                    items.push_back({c, run.color, run.bold, {}, 0});
                    continue;
                }
                if (IsZeroWidth(c)) continue;
                Glyph g = font.GetGlyph(c == '\t' ? U' ' : c, px, run.bold);
                items.push_back(
                    {c, run.color, run.bold, g, g.advance * k * (c == '\t' ? 4.0f : 1.0f)});
            }
    std::vector<Line> lines;
    size_t start = 0;
    // The end of the list closes the last paragraph, so even an empty text gives one line.
    breaks.push_back(items.size());
    for (size_t b : breaks) {
        WrapParagraph(items, start, b, rq.wrap ? rq.width : 0, lines);
        start = b + 1;
    }
    const float lineH = fm.lineHeight * k, ascender = fm.ascender * k;
    const float blockH = lineH * static_cast<float>(lines.size());
    // The anchor's number is read as row times 3 plus column: 4 gives column 1 and row 1, centred
    // both ways.
    int col = static_cast<int>(rq.alignment) % 3, row = static_cast<int>(rq.alignment) / 3;
    // The y of the block's upper edge, measured from the bottom. For height 100 and a block of 40
    // it is 100, 70 or 40 for rows 0, 1 and 2.
    float top = row == 0 ? rq.height : row == 1 ? (rq.height + blockH) / 2 : blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float w = VisibleWidth(items, l);
        out.size.x = std::max(out.size.x, w);
        float x = col == 0 ? 0 : col == 1 ? (rq.width - w) / 2 : rq.width - w;
        float baseline = top - ascender - lineH * static_cast<float>(li);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Item& it = items[i];
            const Glyph& g = it.glyph;
            // Spaces and empty glyphs produce no quad, but their advance still moves x below.
            if (g.width > 0 && g.height > 0 && !IsSpace(it.cp) && it.cp != '\n') {
                float x0 = x + g.left * k, y1 = baseline + g.top * k;
                out.glyphs.push_back({x0, y1 - g.height * k, x0 + g.width * k, y1, g.atlasX,
                                      g.atlasY, g.width, g.height, it.color});
            }
            x += it.advance;
        }
    }
    out.size.y = blockH;
    out.lineCount = static_cast<int>(lines.size());
    return out;
}

}  // namespace engine::render
