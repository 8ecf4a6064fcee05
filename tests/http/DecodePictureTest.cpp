// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/http/DecodePicture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using engine::http::DecodePicture;
using engine::http::kMaxPictureSide;
using Bytes = std::vector<std::uint8_t>;

// Encodes small pictures in memory, runs them through DecodePicture and compares the RGBA bytes
// that come back with the pixels that went in. Pixels makes a predictable pattern, and Png and
// Jpeg hand pixel data to stb_image_write, which delivers its output through this callback into a
// Bytes vector. The callback appends rather than assigns because the writer may deliver one file
// in several pieces. The tests cover channel filling, the side limit and the refusal of bad input
// with a reason.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

// A width x height picture with `channels` channels; pixel (x, y) channel c is
// (x * 7 + y * 13 + c * 50) mod 256, alpha (channel 3) 200.
Bytes Pixels(int width, int height, int channels) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    Bytes pixels(static_cast<std::size_t>(width) * height * channels);
    // Rows are packed without padding. In a 5 x 3 picture with 3 channels, pixel (2, 1) channel 1
    // lands at index (1 * 5 + 2) * 3 + 1 = 22 and holds 2 * 7 + 13 + 50 = 77.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels[(static_cast<std::size_t>(y) * width + x) * channels + c] =
                    c == 3 ? 200 : static_cast<std::uint8_t>((x * 7 + y * 13 + c * 50) % 256);
    return pixels;
}

Bytes Png(int width, int height, int channels) {
    Bytes out;
    const Bytes pixels = Pixels(width, height, channels);
    // The last argument is the row stride in bytes; it must match the unpadded layout that Pixels
    // produces.
    stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

Bytes Jpeg(int width, int height) {
    Bytes out;
    const Bytes pixels(static_cast<std::size_t>(width) * height * 3, 0);
    Bytes solid = pixels;
    // One flat colour leaves no edges for the lossy encoding to smear, so a single pixel can be
    // compared with a small tolerance.
    for (std::size_t i = 0; i < solid.size(); i += 3) {
        solid[i] = 200;
        solid[i + 1] = 40;
        solid[i + 2] = 90;
    }
    stbi_write_jpg_to_func(Append, &out, width, height, 3, solid.data(), 95);
    return out;
}

TEST(DecodePicture, PngKeepsEveryChannelAndFillsAlphaForOpaqueFormats) {
    struct Case {
        int channels;
        const char* name;
    };
    for (Case c : {Case{4, "rgba"}, Case{3, "rgb"}, Case{1, "grey"}}) {
        SCOPED_TRACE(c.name);
        const Bytes png = Png(5, 3, c.channels);
        std::string why;
        auto image = DecodePicture(png.data(), png.size(), &why);
        // Stops the test here on failure, since the lines below dereference the image.
        ASSERT_TRUE(image) << why;
        EXPECT_EQ(image->width, 5);
        EXPECT_EQ(image->height, 3);
        ASSERT_EQ(image->pixels.size(), 5u * 3u * 4u);
        const Bytes expected = Pixels(5, 3, c.channels);
        // The decoded side has four bytes per pixel whatever was encoded, so the two strides
        // differ: for rgb, pixel 7 starts at byte 28 of the result and byte 21 of the source.
        for (int i = 0; i < 15; ++i) {
            const std::uint8_t* px = &image->pixels[i * 4];
            const std::uint8_t* src = &expected[i * c.channels];
            // A grey source has a single byte per pixel, which the decoder must repeat in red,
            // green and blue.
            if (c.channels == 1) {
                EXPECT_EQ(px[0], src[0]);
                EXPECT_EQ(px[1], src[0]);
                EXPECT_EQ(px[2], src[0]);
            } else {
                EXPECT_EQ(px[0], src[0]);
                EXPECT_EQ(px[1], src[1]);
                EXPECT_EQ(px[2], src[2]);
            }
            EXPECT_EQ(px[3], c.channels == 4 ? 200 : 255) << "pixel " << i;
        }
    }
}

TEST(DecodePicture, JpegDecodesToNearlyTheColourWritten) {
    const Bytes jpeg = Jpeg(16, 8);
    auto image = DecodePicture(jpeg.data(), jpeg.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // Column 8 of row 4, in the middle of the picture: (4 * 16 + 8) * 4 = byte 288.
    const std::uint8_t* px = &image->pixels[(4 * 16 + 8) * 4];
    EXPECT_NEAR(px[0], 200, 6);
    EXPECT_NEAR(px[1], 40, 6);
    EXPECT_NEAR(px[2], 90, 6);
    EXPECT_EQ(px[3], 255);
}

TEST(DecodePicture, SideAtTheLimitDecodesAndOneMoreIsRefused) {
    // A height of 1 keeps the picture small in memory although its width is the largest allowed.
    const Bytes atLimit = Png(kMaxPictureSide, 1, 1);
    auto image = DecodePicture(atLimit.data(), atLimit.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kMaxPictureSide);

    // Width and height exceed the limit in turn, so a check that covers just one of them fails
    // here.
    for (auto [w, h] : {std::pair{kMaxPictureSide + 1, 1}, std::pair{1, kMaxPictureSide + 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Bytes tooLarge = Png(w, h, 1);
        std::string why;
        EXPECT_FALSE(DecodePicture(tooLarge.data(), tooLarge.size(), &why));
        EXPECT_NE(why.find("out of range"), std::string::npos) << why;
    }
}

TEST(DecodePicture, RefusesDataThatIsNotAWholePngOrJpeg) {
    const Bytes png = Png(8, 8, 4);
    // The first half still starts with the PNG signature, so a decoder that looked no further than
    // the first bytes would let it through.
    const Bytes truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::string gif = "GIF89a\x01\x00\x01\x00\x80\x00\x00";
    const std::string text = "{\"not\": \"a picture\"}";
    struct Case {
        const char* name;
        const void* data;
        std::size_t size;
    };
    // "empty" pairs a valid pointer with size 0 and "null" pairs a null pointer with size 10, so
    // neither check can stand in for the other.
    for (Case c : {Case{"empty", png.data(), 0}, Case{"null", nullptr, 10},
                   Case{"truncated png", truncated.data(), truncated.size()},
                   Case{"gif", gif.data(), gif.size()}, Case{"json", text.data(), text.size()}}) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(DecodePicture(c.data, c.size, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
