// SPDX-License-Identifier: MIT
#pragma once
// A screenshot the program wrote (PNG), read back for checks of what a person
// would see. Coordinates are screen pixels as the interface uses them:
// origin at the bottom left, y up, so that a rectangle from the interface
// layout can be looked at directly.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmara_test {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // Sum of the absolute channel differences, 0..765.
    int DistanceTo(Rgb other) const;
    std::string Describe() const;  // "(12, 34, 56)"
};

// A rectangle [x0, x1) x [y0, y1) in screen pixels, y up.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The rectangle of `width` x `height` pixels centred on (cx, cy).
    static PixelRect Centred(int cx, int cy, int width, int height);
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    std::string Describe() const;  // "x 10..20, y 30..40 (y up)"
};

// What a rectangle of a picture holds: its most common colour (the
// background a label is drawn on) and the "ink", the pixels far from it.
struct RegionInk {
    Rgb dominant;
    double dominantShare = 0;  // of the rectangle's pixels, 0..1
    int inkPixels = 0;         // pixels farther than the threshold from `dominant`
    int inkColumns = 0;        // columns holding at least one ink pixel
    int inkRows = 0;           // rows holding at least one ink pixel
    std::string Describe() const;
};

class Screenshot {
  public:
    // Null (and *error says why) when the file is missing or not a picture.
    static std::optional<Screenshot> Load(const std::filesystem::path& file, std::string* error);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const;  // y up; (0, 0) is the bottom-left pixel

    // Colours, each rounded to 4 bits a channel, that cover at least
    // `minShare` of the picture (or of `rect`).
    size_t ColourCount(double minShare) const;
    size_t ColourCount(const PixelRect& rect, double minShare) const;
    // Most common exact colour of `rect` and its share.
    std::pair<Rgb, double> Dominant(const PixelRect& rect) const;
    RegionInk Ink(const PixelRect& rect, int threshold = 90) const;
    PixelRect Whole() const { return {0, 0, width_, height_}; }

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;  // top row first, as in the file
};

}  // namespace velmara_test
