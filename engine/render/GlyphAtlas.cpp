// SPDX-License-Identifier: MIT
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

// Packs glyph bitmaps left to right into shelves, opening a new shelf below when a row runs out,
// and widens the dirty row range and bumps the revision so that the backend knows what to upload.
std::optional<GlyphAtlas::Slot> GlyphAtlas::Add(int w, int h, const uint8_t* bitmap, int pitch) {
    if (w < 0 || h < 0 || w + 2 > kSide || h + 2 > kSide) return std::nullopt;
    if (shelfX_ + w + 1 > kSide) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kSide) return std::nullopt;
    Slot s{shelfX_, shelfY_};
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<size_t>(s.y + row) * kSide + s.x],
                    bitmap + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(w));
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    // A glyph without rows still gets a slot but leaves nothing to upload.
    if (h > 0) {
        dirtyMin_ = std::min(dirtyMin_, s.y);
        dirtyMax_ = std::max(dirtyMax_, s.y + h);
        ++revision_;
    }
    return s;
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    // The zeroed rows must be uploaded too, so all count as dirty.
    dirtyMin_ = 0;
    dirtyMax_ = kSide;
    ++revision_;
}

}  // namespace engine::render
