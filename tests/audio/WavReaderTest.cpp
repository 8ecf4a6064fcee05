// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "tests/audio/WavBytes.h"

namespace engine::audio {
namespace {

using test::MakeWav;
using test::Pcm16;
using test::WavLayout;

// Feeds ReadWav with files built in memory and checks either the decoded samples or the exact
// error. MakeWav lays out most of the files, a few are then altered by hand, and two tables list
// the accepted and the refused ones; the last test cuts a good file at each shorter length. Bytes
// and Float32 supply sample data that Pcm16 cannot express, and Bytes keeps only the low 8 bits of
// each value.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> b;
    for (int x : v) b.push_back(static_cast<uint8_t>(x));
    return b;
}

// Copies the bit pattern instead of converting the value, so a NaN survives into the file. Put32
// then writes it little-endian on any host: 0.25f is 0x3E800000 and becomes 00 00 80 3E.
std::vector<uint8_t> Float32(std::initializer_list<float> values) {
    std::vector<uint8_t> b;
    for (float v : values) {
        uint32_t u;
        std::memcpy(&u, &v, sizeof u);
        test::Put32(b, u);
    }
    return b;
}

// Samples are interleaved for stereo. The sample rate is not listed because every case keeps the
// layout's default of 8000.
struct GoodCase {
    const char* name;
    std::vector<uint8_t> file;
    int channels;
    std::vector<float> samples;
};

TEST(WavReaderTest, DecodesEverySupportedEncoding) {
    // Integers are divided by the size of the most negative value: 16384 / 32768 = 0.5, and -32768
    // gives exactly -1.
    WavLayout pcm16{.data = Pcm16({0, 16384, -32768})};
    // 8-bit samples are unsigned with silence at 128: (255 - 128) / 128 = 127/128, (0 - 128) / 128
    // = -1 and (192 - 128) / 128 = 0.5.
    WavLayout pcm8{.channels = 2, .bits = 8, .data = Bytes({128, 255, 0, 192})};
    // Low byte first: 0x400000 / 0x800000 = 0.5, and 0x800000 has its sign bit set and gives -1.
    WavLayout pcm24{.bits = 24, .data = Bytes({0, 0, 0x40, 0, 0, 0x80})};
    WavLayout pcm32{.bits = 32, .data = Bytes({0, 0, 0, 0x40, 0, 0, 0, 0xC0})};
    // Float samples are not held to -1 to 1, so -2 stays as it is; only the NaN is replaced.
    WavLayout flt{.tag = 3,
                .bits = 32,
                .data = Float32({0.25f, std::numeric_limits<float>::quiet_NaN(), -2.0f})};
    WavLayout ext{.subFormatTag = 1, .data = Pcm16({-16384})};
    // Three bytes in the LIST chunk are followed by a pad byte. A reader that forgot it would look
    // for the data chunk one byte too early.
    WavLayout oddListChunk{.data = Pcm16({8192}), .chunkBeforeData = Bytes({1, 2, 3})};
    // The pad byte after three samples must not turn up as a fourth.
    WavLayout oddData{.bits = 8, .data = Bytes({128, 0, 255})};
    std::vector<uint8_t> trailingJunk = MakeWav({.data = Pcm16({16384})});
    // The RIFF size still describes the file without these bytes, so the reader has to stop where
    // that size ends.
    trailingJunk.insert(trailingJunk.end(), {'j', 'u', 'n', 'k', 0});
    const GoodCase cases[] = {
        {"16-bit", MakeWav(pcm16), 1, {0.0f, 0.5f, -1.0f}},
        {"8-bit stereo", MakeWav(pcm8), 2, {0.0f, 127 / 128.0f, -1.0f, 0.5f}},
        {"24-bit", MakeWav(pcm24), 1, {0.5f, -1.0f}},
        {"32-bit", MakeWav(pcm32), 1, {0.5f, -0.5f}},
        {"float, NaN becomes 0, loud kept", MakeWav(flt), 1, {0.25f, 0.0f, -2.0f}},
        {"extensible header", MakeWav(ext), 1, {-0.5f}},
        {"odd chunk before data is padded", MakeWav(oddListChunk), 1, {0.25f}},
        {"odd data length", MakeWav(oddData), 1, {0.0f, -1.0f, 127 / 128.0f}},
        {"bytes after the RIFF chunk", trailingJunk, 1, {0.5f}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioLoadResult r = ReadWav(c.file, "clip");
        ASSERT_TRUE(r) << AudioLoadErrorName(r.error);
        EXPECT_EQ(r.clip->name(), "clip");
        EXPECT_EQ(r.clip->sampleRate(), 8000);
        EXPECT_EQ(r.clip->channels(), c.channels);
        // The sizes must match before the loop below indexes both lists.
        ASSERT_EQ(r.clip->samples().size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_FLOAT_EQ(r.clip->samples()[i], c.samples[i]) << i;
    }
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> file;
    AudioLoadError error;
};

// Takes a copy, so the caller's file stays whole. The drop must not exceed the size, or the
// unsigned subtraction wraps to a huge length.
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

TEST(WavReaderTest, RefusesBrokenOrLyingFiles) {
    // Four samples give a 52-byte file with a RIFF size of 44. Cutting size - 8 bytes leaves just
    // the RIFF id and size, without the word WAVE.
    const std::vector<uint8_t> good = MakeWav({.data = Pcm16({1, 2, 3, 4})});
    std::vector<uint8_t> rifx = good;
    rifx[3] = 'X';
    std::vector<uint8_t> shortFormat = MakeWav({.data = Pcm16({1})});
    // Offset 16 is the low byte of the format chunk's size, after 12 bytes of RIFF header and the
    // 4-byte id. The next chunk would then start at 20 + 14 = 34, where the size field falls on
    // the letters "ta" and is far beyond the file.
    shortFormat[16] = 14;  // "fmt " claims 14 bytes: the rest reads as a broken chunk
    // Each row is meant to fail for one reason, so the other fields are kept plausible. The 12-bit
    // and 0-channel rows set blockAlign to 2 because the computed values would be 1 and 0, and
    // nine channels get 18 bytes, exactly one frame. Three samples in stereo are 6 bytes against a
    // frame of 4, hence a partial frame.
    const BadCase cases[] = {
        {"empty", {}, AudioLoadError::NotRiffWave},
        {"RIFX", rifx, AudioLoadError::NotRiffWave},
        {"only the RIFF header", Cut(good, good.size() - 8), AudioLoadError::NotRiffWave},
        {"RIFF size beyond the file", MakeWav({.data = Pcm16({1}), .riffSize = 1000}),
         AudioLoadError::Truncated},
        {"RIFF size 0xFFFFFFFF", MakeWav({.data = Pcm16({1}), .riffSize = 0xFFFFFFFF}),
         AudioLoadError::Truncated},
        {"RIFF size below WAVE", MakeWav({.data = Pcm16({1}), .riffSize = 2}),
         AudioLoadError::Truncated},
        {"cut in the data", Cut(good, 2), AudioLoadError::Truncated},
        {"data size beyond the chunk", MakeWav({.data = Pcm16({1}), .dataSize = 0xFFFFFFF0}),
         AudioLoadError::Truncated},
        {"format chunk too short", shortFormat, AudioLoadError::Truncated},
        {"data before format", MakeWav({.data = Pcm16({1}), .dataBeforeFormat = true}),
         AudioLoadError::MissingFormat},
        {"no format", MakeWav({.data = Pcm16({1}), .withFormat = false}),
         AudioLoadError::MissingFormat},
        {"no data", MakeWav({.data = Pcm16({1}), .withData = false}), AudioLoadError::MissingData},
        {"ADPCM", MakeWav({.tag = 2, .bits = 4, .blockAlign = 2, .data = Pcm16({1})}),
         AudioLoadError::UnsupportedFormat},
        {"12-bit", MakeWav({.bits = 12, .blockAlign = 2, .data = Pcm16({1})}),
         AudioLoadError::UnsupportedFormat},
        {"64-bit float", MakeWav({.tag = 3, .bits = 64, .data = Pcm16({1, 2, 3, 4})}),
         AudioLoadError::UnsupportedFormat},
        {"extensible ADPCM", MakeWav({.subFormatTag = 2, .data = Pcm16({1})}),
         AudioLoadError::UnsupportedFormat},
        {"0 channels", MakeWav({.channels = 0, .blockAlign = 2, .data = Pcm16({1})}),
         AudioLoadError::BadFormat},
        {"9 channels", MakeWav({.channels = 9, .data = std::vector<uint8_t>(18)}),
         AudioLoadError::BadFormat},
        {"rate 0", MakeWav({.sampleRate = 0, .data = Pcm16({1})}), AudioLoadError::BadFormat},
        {"rate too high", MakeWav({.sampleRate = 400000, .data = Pcm16({1})}),
         AudioLoadError::BadFormat},
        {"block align lies", MakeWav({.blockAlign = 4, .data = Pcm16({1, 2})}),
         AudioLoadError::BadFormat},
        {"half a stereo frame", MakeWav({.channels = 2, .data = Pcm16({1, 2, 3})}),
         AudioLoadError::PartialFrame},
        {"no frames", MakeWav({.data = {}}), AudioLoadError::Empty},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioLoadResult r = ReadWav(c.file, "bad");
        // A refusal must leave no clip behind as well as name its reason.
        EXPECT_FALSE(r.clip);
        EXPECT_EQ(r.error, c.error) << AudioLoadErrorName(r.error);
    }
}

// The RIFF size names the whole file, so every shorter prefix must be
// refused; under AddressSanitizer this also proves no prefix is overread.
TEST(WavReaderTest, RefusesTheFileCutAtEveryLength) {
    // The three-byte LIST chunk puts a pad byte in the middle of the file, so some cuts fall
    // around it. The whole file is 64 bytes, which makes 64 prefixes.
    const std::vector<uint8_t> good =
        MakeWav({.channels = 2, .data = Pcm16({1, 2, 3, 4}), .chunkBeforeData = {'a', 'b', 'c'}});
    // Shows that the uncut file is good, so each refusal below is due to the cut.
    ASSERT_TRUE(ReadWav(good, "whole"));
    for (size_t n = 0; n < good.size(); ++n) {
        // The copy is exactly n bytes long, so a read past the prefix leaves the allocation
        // instead of landing in the rest of the good file.
        std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReadWav(prefix, "cut")) << "length " << n;
    }
}

}  // namespace
}  // namespace engine::audio
