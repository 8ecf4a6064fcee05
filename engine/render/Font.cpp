// SPDX-License-Identifier: MIT
#include "engine/render/Font.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/Log.h"

namespace engine::render {

// Turns characters into bitmaps packed in one atlas and remembers where each landed. GetGlyph
// looks up its cache first; on a miss it sets the face's size, rasterizes and stores the record.
// The FreeType face holds one size at a time, so SetSize must come before any metric or glyph is
// read. When the atlas overflows, the atlas and the cache are emptied together and the generation
// number rises.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        // The face goes first, because FT_Done_FreeType also destroys the faces that belong to the
        // library.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    std::unique_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    if (FT_Init_FreeType(&font->impl_->library) != 0) {
        if (error) *error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(font->impl_->library, file.c_str(), 0, &font->impl_->face) != 0) {
        if (error) *error = "cannot read font " + file.string();
        return nullptr;
    }
    FT_Select_Charmap(font->impl_->face, FT_ENCODING_UNICODE);
    return font;
}

// Defined here, where Impl is a complete type that unique_ptr can delete.
Font::~Font() = default;

void Font::SetSize(int pixelSize) {
    if (pixelSize == currentSize_) return;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

FontMetrics Font::Metrics(int pixelSize) {
    SetSize(std::clamp(pixelSize, 1, kMaxGlyphPixelSize));
    const FT_Size_Metrics& m = impl_->face->size->metrics;
    FontMetrics out;
    out.ascender = m.ascender / 64.0f;
    out.descender = -m.descender / 64.0f;
    // FreeType counts in 1/64 pixel. With ascender 15, descender 4 and height 18 the result is 19,
    // so lines never overlap.
    out.lineHeight = std::max(m.height / 64.0f, out.ascender + out.descender);
    return out;
}

Glyph Font::Rasterize(char32_t codepoint, bool bold) {
    FT_Face face = impl_->face;
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    // The strength is 3/64 of the em but at least half a pixel: at 20 pixels it is 60/64, and at
    // 10 pixels 30 is raised to 32.
    if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face->glyph->outline,
                            std::max<FT_Pos>(face->size->metrics.x_ppem * 3, 32));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.advance = face->glyph->advance.x / 64.0f + (bold ? face->size->metrics.x_ppem / 20.0f : 0);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    auto slot = atlas_.Add(g.width, g.height, bm.buffer, bm.pitch);
    if (!slot) {
        Log::Warning("Glyph atlas full; clearing it");
        atlas_.Clear();
        // The cached records point at places in the emptied atlas, so they must go too; references
        // returned earlier by GetGlyph dangle from here on.
        glyphs_.clear();
        ++generation_;
        slot = atlas_.Add(g.width, g.height, bm.buffer, bm.pitch);
    }
    if (slot) {
        g.atlasX = slot->x;
        g.atlasY = slot->y;
    } else {
        g.width = g.height = 0;  // larger than the whole atlas: drawn as a blank
    }
    return g;
}

const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxGlyphPixelSize);
    // Size and weight need at most 2 * 256 + 1 = 513, which fits the low 10 bits. 'A' (65) at 16
    // pixels in bold gives 66560 + 32 + 1 = 66593.
    uint64_t key = (static_cast<uint64_t>(codepoint) << 10) |
                   (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    SetSize(pixelSize);
    Glyph g = Rasterize(codepoint, bold);
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::render
