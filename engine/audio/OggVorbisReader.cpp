// SPDX-License-Identifier: MIT
#include "engine/audio/OggVorbisReader.h"

#include <climits>
#include <vector>

#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio {
namespace {

// Decodes a whole Ogg Vorbis stream chunk by chunk into one interleaved float buffer, then hands
// that buffer to AudioClip::Create. The stream's format is checked before anything is sized from
// it, and the sample limit is checked as the data grows.
constexpr int kDecodeChunkFrames = 4096;

struct DecoderCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

AudioLoadResult ReadOggVorbis(std::span<const uint8_t> bytes, std::string name) {
    // The decoder takes the length as an int, so larger input is refused before the cast.
    if (bytes.size() < 4 || bytes.size() > static_cast<size_t>(INT_MAX))
        return {nullptr, AudioLoadError::DecodeFailed};
    int error = 0;
    // The custom deleter closes the decoder on every return path below.
    std::unique_ptr<stb_vorbis, DecoderCloser> decoder(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!decoder) return {nullptr, AudioLoadError::DecodeFailed};
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels < 1 || info.channels > kMaxClipChannels || info.sample_rate < 1 ||
        info.sample_rate > static_cast<unsigned>(kMaxClipSampleRate))
        return {nullptr, AudioLoadError::BadFormat};

    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<float> samples;
    std::vector<float> chunk(kDecodeChunkFrames * channels);
    for (;;) {
        // The buffer size is given in floats but the result counts frames per channel: in stereo,
        // 4096 frames fill 8192 floats.
        const int got = stb_vorbis_get_samples_float_interleaved(
            decoder.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
        if (got <= 0) break;
        const size_t n = static_cast<size_t>(got) * channels;
        // Tested before the insert, so the buffer never exceeds the limit.
        if (samples.size() + n > kMaxClipSamples) return {nullptr, AudioLoadError::TooLong};
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (samples.empty()) return {nullptr, AudioLoadError::Empty};
    auto clip = AudioClip::Create(std::move(name), static_cast<int>(info.sample_rate),
                                  info.channels, std::move(samples));
    if (!clip) return {nullptr, AudioLoadError::BadFormat};
    return {std::move(clip), AudioLoadError::None};
}

}  // namespace engine::audio
