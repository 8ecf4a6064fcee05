// SPDX-License-Identifier: MIT
#include "tests/e2e/Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace velmara_test {

namespace {

// Decodes a picture into RGB pixels and measures the colours inside a rectangle of it. Callers
// count y upward while the pixels are stored top row first; At does the conversion, and the region
// methods read through it. ColourCount, Dominant and Ink clip their rectangle to the picture
// first, so one that runs past an edge is measured by its visible part, and shares refer to that
// part. Colours are packed into integers to serve as map keys.
uint32_t Key(Rgb c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
Rgb FromKey(uint32_t k) { return {uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}; }

// A rectangle wholly outside collapses to no pixels: x 700..800 in a picture 640 wide becomes
// 640..640.
PixelRect Clip(const PixelRect& r, int width, int height) {
    return {std::clamp(r.x0, 0, width), std::clamp(r.y0, 0, height), std::clamp(r.x1, 0, width),
            std::clamp(r.y1, 0, height)};
}

}  // namespace

int Rgb::DistanceTo(Rgb o) const {
    return std::abs(int(r) - o.r) + std::abs(int(g) - o.g) + std::abs(int(b) - o.b);
}

std::string Rgb::Describe() const {
    return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

PixelRect PixelRect::Centred(int cx, int cy, int width, int height) {
    // The upper edges are built from the lower ones plus the size, so odd sizes stay exact: width
    // 5 around 10 gives 8..13.
    return {cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
}

std::string PixelRect::Describe() const {
    return "x " + std::to_string(x0) + ".." + std::to_string(x1) + ", y " + std::to_string(y0) +
           ".." + std::to_string(y1) + " (y up)";
}

std::string RegionInk::Describe() const {
    return "background " + dominant.Describe() + " on " +
           std::to_string(int(dominantShare * 100 + 0.5)) + "% of it, " +
           std::to_string(inkPixels) + " ink pixels in " + std::to_string(inkColumns) +
           " columns and " + std::to_string(inkRows) + " rows";
}

std::optional<Screenshot> Screenshot::Load(const std::filesystem::path& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 3 makes the decoder deliver three bytes a pixel whatever the file holds, which the
    // i * 3 indexing below relies on; channels receives the file's own count.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
    if (!data) {
        *error = "cannot read " + file.string() + ": " +
                 (std::filesystem::exists(file) ? stbi_failure_reason() : "no such file");
        return std::nullopt;
    }
    Screenshot shot;
    shot.width_ = w;
    shot.height_ = h;
    shot.pixels_.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < shot.pixels_.size(); ++i)
        shot.pixels_[i] = {data[i * 3], data[i * 3 + 1], data[i * 3 + 2]};
    stbi_image_free(data);
    return shot;
}

Rgb Screenshot::At(int x, int y) const {
    // The position must lie inside the picture. With a height of 600, y = 0 reads stored row 599
    // and y = 599 reads row 0.
    return pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
}

size_t Screenshot::ColourCount(double minShare) const { return ColourCount(Whole(), minShare); }

size_t Screenshot::ColourCount(const PixelRect& rect, double minShare) const {
    const PixelRect r = Clip(rect, width_, height_);
    std::map<uint32_t, size_t> counts;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            Rgb c = At(x, y);
            // Dropping the low four bits merges near shades: 200 and 207 both become 192, while
            // 208 starts the next step.
            ++counts[Key({uint8_t(c.r & 0xF0), uint8_t(c.g & 0xF0), uint8_t(c.b & 0xF0)})];
        }
    const double total = double(r.width()) * r.height();
    return size_t(std::count_if(counts.begin(), counts.end(),
                                [&](const auto& kv) { return kv.second >= minShare * total; }));
}

std::pair<Rgb, double> Screenshot::Dominant(const PixelRect& rect) const {
    const PixelRect r = Clip(rect, width_, height_);
    std::map<uint32_t, size_t> counts;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) ++counts[Key(At(x, y))];
    // Without pixels there is no largest entry to dereference below and no area to divide by.
    if (counts.empty()) return {Rgb{}, 0};
    // On a tie the first entry wins, which is the colour with the smallest key.
    auto best = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return {FromKey(best->first), double(best->second) / (double(r.width()) * r.height())};
}

RegionInk Screenshot::Ink(const PixelRect& rect, int threshold) const {
    const PixelRect r = Clip(rect, width_, height_);
    RegionInk ink;
    std::tie(ink.dominant, ink.dominantShare) = Dominant(r);
    // Rows are remembered across the whole scan because the outer loop goes column by column; a
    // single flag is enough for a column.
    std::vector<bool> rows(size_t(std::max(r.height(), 0)));
    for (int x = r.x0; x < r.x1; ++x) {
        bool column = false;
        for (int y = r.y0; y < r.y1; ++y) {
            // A pixel at exactly the threshold still counts as background.
            if (At(x, y).DistanceTo(ink.dominant) <= threshold) continue;
            ++ink.inkPixels;
            column = true;
            rows[size_t(y - r.y0)] = true;
        }
        ink.inkColumns += column ? 1 : 0;
    }
    ink.inkRows = int(std::count(rows.begin(), rows.end(), true));
    return ink;
}

}  // namespace velmara_test
