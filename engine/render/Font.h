// SPDX-License-Identifier: MIT
#pragma once
// A typeface read with FreeType, rasterized on demand per (character, pixel
// size, weight) into a GlyphAtlas. The default face covers Chinese and Latin
// text (kDefaultFontFile). Bold is drawn by emboldening the outline. Main
// thread only; glyph records stay valid until the atlas is cleared (see
// atlasGeneration).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"

namespace engine::render {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr int kMaxGlyphPixelSize = 256;

struct Glyph {
    float advance = 0;           // pen advance, pixels
    int left = 0, top = 0;       // bitmap offset from the pen: right, and up from the baseline
    int width = 0, height = 0;   // bitmap size, pixels
    int atlasX = 0, atlasY = 0;  // bitmap place in the atlas
};

struct FontMetrics {
    float ascender = 0;    // pixels above the baseline
    float descender = 0;   // pixels below it (positive)
    float lineHeight = 0;  // baseline to baseline
};

class Font {
  public:
    // The font of `file` (face 0 of a collection), or null with `error` set.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file,
                                      std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of `codepoint` at `pixelSize` (clamped to 1..kMaxGlyphPixelSize),
    // rasterized into the atlas on first use. A character the face lacks gives
    // the face's missing-glyph box. Never null; an atlas that is full is
    // cleared first (atlasGeneration() then changes).
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    FontMetrics Metrics(int pixelSize);

    const GlyphAtlas& atlas() const { return atlas_; }
    GlyphAtlas& atlas() { return atlas_; }
    // Counts atlas clears; glyph records from an older generation are stale.
    uint64_t atlasGeneration() const { return generation_; }

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    GlyphAtlas atlas_;
    uint64_t generation_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int currentSize_ = 0;
    void SetSize(int pixelSize);
    Glyph Rasterize(char32_t codepoint, bool bold);
};

}  // namespace engine::render
