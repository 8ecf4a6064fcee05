// SPDX-License-Identifier: MIT
#include "engine/audio/WavReader.h"

#include <cstring>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {
namespace {

// Decodes a WAVE file in memory into a clip of float samples. ReadWav checks the RIFF header and
// walks the chunks; ParseFormat fills a Format from the first "fmt " chunk, and the first "data"
// chunk ends the walk by handing its bytes and that Format to DecodeData. The format must come
// before the data, because the data cannot be split into samples without it. Failures come back as
// a null clip with an error code.
constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The fixed tail of the extensible format's sub-format id; its first two
// bytes carry the plain format tag.
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Assembled byte by byte, so neither the host's byte order nor the alignment of `p` matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Meaningful only once ParseFormat has returned None. blockAlign is the bytes of one frame across
// all channels, bits the size of one sample.
struct Format {
    uint16_t tag = 0;  // kTagPcm or kTagFloat after unwrapping the extensible form
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

AudioLoadError ParseFormat(std::span<const uint8_t> chunk, Format& out) {
    if (chunk.size() < 16) return AudioLoadError::Truncated;
    const uint8_t* p = chunk.data();
    out.tag = U16(p);
    out.channels = U16(p + 2);
    const uint32_t rate = U32(p + 4);
    out.blockAlign = U16(p + 12);
    out.bits = U16(p + 14);
    if (out.tag == kTagExtensible) {
        // The extensible form needs the 16 basic bytes, a 2-byte extension size and 22 bytes of
        // extension, 40 in all.
        if (chunk.size() < 40 || U16(p + 16) < 22) return AudioLoadError::Truncated;
        if (std::memcmp(p + 26, kSubFormatTail, sizeof kSubFormatTail) != 0)
            return AudioLoadError::UnsupportedFormat;
        // The real tag replaces the wrapper, so the checks below treat both forms alike.
        out.tag = U16(p + 24);
    }
    if (out.channels < 1 || out.channels > kMaxClipChannels) return AudioLoadError::BadFormat;
    // Compared while still unsigned: a huge rate converted to int first could turn negative.
    if (rate < 1 || rate > static_cast<uint32_t>(kMaxClipSampleRate))
        return AudioLoadError::BadFormat;
    out.sampleRate = static_cast<int>(rate);
    const bool pcm =
        out.tag == kTagPcm && (out.bits == 8 || out.bits == 16 || out.bits == 24 || out.bits == 32);
    const bool flt = out.tag == kTagFloat && out.bits == 32;
    if (!pcm && !flt) return AudioLoadError::UnsupportedFormat;
    // Samples must be packed without gaps: 24-bit stereo needs 2 * 24 / 8 = 6 bytes a frame. This
    // also makes blockAlign nonzero, which DecodeData needs for its divisions.
    if (out.blockAlign != out.channels * out.bits / 8) return AudioLoadError::BadFormat;
    return AudioLoadError::None;
}

float DecodeSample(const uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that shifting back down by 8 copies the
            // sign. FF FF FF becomes FFFFFF00 and then -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                             static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            return v / 8388608.0f;
        }
        default: {
            const uint32_t u = U32(p);
            // Only the tag tells 32-bit floats from integers. Float samples pass through as
            // stored, even outside [-1, 1].
            if (f.tag == kTagFloat) {
                float v;
                std::memcpy(&v, &u, sizeof v);
                return v;
            }
            // Divided as a double, which holds any 32-bit integer exactly, so rounding happens
            // once, in the cast to float.
            return static_cast<float>(static_cast<int32_t>(u) / 2147483648.0);
        }
    }
}

AudioLoadResult Fail(AudioLoadError e) { return AudioLoadResult{nullptr, e}; }

AudioLoadResult DecodeData(std::span<const uint8_t> data, const Format& f, std::string name) {
    if (data.size() % static_cast<size_t>(f.blockAlign) != 0)
        return Fail(AudioLoadError::PartialFrame);
    const size_t frames = data.size() / static_cast<size_t>(f.blockAlign);
    if (frames == 0) return Fail(AudioLoadError::Empty);
    // Dividing the limit avoids a product that could overflow, and the test comes before the
    // sample buffer is allocated.
    if (frames > kMaxClipSamples / static_cast<size_t>(f.channels))
        return Fail(AudioLoadError::TooLong);
    const size_t count = frames * static_cast<size_t>(f.channels);
    const size_t bytesPerSample = static_cast<size_t>(f.bits / 8);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = DecodeSample(data.data() + i * bytesPerSample, f);
    auto clip = AudioClip::Create(std::move(name), f.sampleRate, f.channels, std::move(samples));
    if (!clip) return Fail(AudioLoadError::BadFormat);
    return AudioLoadResult{std::move(clip), AudioLoadError::None};
}

}  // namespace

AudioLoadResult ReadWav(std::span<const uint8_t> bytes, std::string name) {
    // The length test must come first, as the comparisons read up to byte 12.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(AudioLoadError::NotRiffWave);
    const uint64_t riffSize = U32(bytes.data() + 4);
    // The RIFF size counts from byte 8 and includes the four bytes of "WAVE". A 44-byte file
    // states 36, which leaves a body of 32 bytes from offset 12.
    if (riffSize < 4 || riffSize > bytes.size() - 8) return Fail(AudioLoadError::Truncated);
    // Everything after the RIFF chunk (trailing junk) is ignored.
    const std::span<const uint8_t> body = bytes.subspan(12, static_cast<size_t>(riffSize) - 4);

    std::optional<Format> format;
    size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 8) return Fail(AudioLoadError::Truncated);
        const uint8_t* header = body.data() + at;
        const uint64_t size = U32(header + 4);
        at += 8;
        // Comparing with what remains, rather than adding size to `at`, cannot overflow.
        if (size > body.size() - at) return Fail(AudioLoadError::Truncated);
        const std::span<const uint8_t> chunk = body.subspan(at, static_cast<size_t>(size));
        // Later "fmt " chunks are passed over like unknown ones.
        if (std::memcmp(header, "fmt ", 4) == 0 && !format) {
            Format f;
            if (AudioLoadError e = ParseFormat(chunk, f); e != AudioLoadError::None) return Fail(e);
            format = f;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!format) return Fail(AudioLoadError::MissingFormat);
            return DecodeData(chunk, *format, std::move(name));
        }
        // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
        at += static_cast<size_t>(size) + (size & 1);
    }
    return Fail(format ? AudioLoadError::MissingData : AudioLoadError::MissingFormat);
}

}  // namespace engine::audio
