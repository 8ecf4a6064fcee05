// SPDX-License-Identifier: MIT
#pragma once
// One single-channel picture holding rasterized glyphs side by side, packed
// in shelves (rows of the height of their tallest glyph). The drawing
// backend uploads the rows between dirtyMin and dirtyMax when `revision`
// changed. When a glyph no longer fits, the caller clears the atlas and
// starts again (every glyph is rasterized anew). Owned by its Font.

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::render {

class GlyphAtlas {
  public:
    static constexpr int kSide = 2048;  // pixels; 4 MiB of coverage values

    struct Slot {
        int x = 0, y = 0;  // top-left corner, pixels, y down from the top row
    };

    // Copies a `w` x `h` coverage bitmap (rows of `pitch` bytes, top first)
    // into a free place; nullopt when the atlas is full.
    std::optional<Slot> Add(int w, int h, const uint8_t* bitmap, int pitch);
    void Clear();

    const uint8_t* pixels() const { return pixels_.data(); }
    uint64_t revision() const { return revision_; }
    // Rows touched since MarkUploaded (dirtyMin >= dirtyMax: none).
    int dirtyMin() const { return dirtyMin_; }
    int dirtyMax() const { return dirtyMax_; }
    void MarkUploaded() {
        dirtyMin_ = kSide;
        dirtyMax_ = 0;
    }

  private:
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide, 0);
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;  // 1-pixel border keeps filtering clean
    uint64_t revision_ = 1;
    int dirtyMin_ = 0, dirtyMax_ = kSide;
};

}  // namespace engine::render
