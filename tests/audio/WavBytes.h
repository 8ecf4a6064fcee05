// SPDX-License-Identifier: MIT
#pragma once
// Builds RIFF/WAVE files in memory for the reader's tests, with every header
// field open to being set wrong on purpose.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio::test {

// MakeWav turns a WavLayout into the bytes of a file: it writes the format fields, wraps them and
// the samples in chunks, orders the chunks by the flags and puts the RIFF header in front.
// Optional fields left unset get values that agree with the rest; a set one is written as given
// while the bytes it describes stay the same, which is how a test makes a header lie. Tests fill
// the layout with designated initializers, which C++ accepts only in declaration order, so moving
// a field breaks them.
struct WavLayout {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bits = 16;
    std::optional<uint16_t> blockAlign;    // default channels * bits / 8
    std::optional<uint16_t> subFormatTag;  // set: write the extensible format header with this tag
    std::vector<uint8_t> data;
    std::optional<uint32_t> riffSize;  // default: the true size
    std::optional<uint32_t> dataSize;  // default: data.size()
    bool dataBeforeFormat = false;
    bool withFormat = true;
    bool withData = true;
    std::vector<uint8_t> chunkBeforeData;  // a "LIST" chunk with these bytes, when not empty
};

// Writes the low byte first and drops anything above 16 bits.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so 22050, which is 0x5622, becomes 22 56 00 00.
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Reads exactly four characters and writes no terminator, so an id must have at least four; "fmt "
// needs its space.
inline void PutId(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

inline std::vector<uint8_t> MakeWav(const WavLayout& s) {
    std::vector<uint8_t> fmt;
    // Integer division: 12 bits in one channel give 1, not 2, so a test of odd bit depths sets
    // blockAlign itself.
    const uint16_t align = s.blockAlign.value_or(static_cast<uint16_t>(s.channels * s.bits / 8));
    // 0xFFFE marks the extensible header, and the real tag then moves into the sub-format field.
    Put16(fmt, s.subFormatTag ? 0xFFFE : s.tag);
    Put16(fmt, s.channels);
    Put32(fmt, s.sampleRate);
    Put32(fmt, s.sampleRate * align);
    Put16(fmt, align);
    Put16(fmt, s.bits);
    if (s.subFormatTag) {
        // The extension's length: 2 bytes of valid bits, 4 of channel mask and 16 of sub-format,
        // the last made of the tag and the 14 bytes of tail.
        Put16(fmt, 22);
        Put16(fmt, s.bits);
        Put32(fmt, 0);
        Put16(fmt, *s.subFormatTag);
        const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    std::vector<uint8_t> fmtChunk, dataChunk, extra;
    PutId(fmtChunk, "fmt ");
    Put32(fmtChunk, static_cast<uint32_t>(fmt.size()));
    fmtChunk.insert(fmtChunk.end(), fmt.begin(), fmt.end());
    PutId(dataChunk, "data");
    Put32(dataChunk, s.dataSize.value_or(static_cast<uint32_t>(s.data.size())));
    dataChunk.insert(dataChunk.end(), s.data.begin(), s.data.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the chunk's size: 3 data
    // bytes give a size of 3 and take up 4.
    if (s.data.size() % 2) dataChunk.push_back(0);
    if (!s.chunkBeforeData.empty()) {
        PutId(extra, "LIST");
        Put32(extra, static_cast<uint32_t>(s.chunkBeforeData.size()));
        extra.insert(extra.end(), s.chunkBeforeData.begin(), s.chunkBeforeData.end());
        if (s.chunkBeforeData.size() % 2) extra.push_back(0);
    }
    std::vector<uint8_t> body;
    PutId(body, "WAVE");
    auto add = [&](const std::vector<uint8_t>& c) { body.insert(body.end(), c.begin(), c.end()); };
    if (s.dataBeforeFormat && s.withData) add(dataChunk);
    if (s.withFormat) add(fmtChunk);
    add(extra);
    if (!s.dataBeforeFormat && s.withData) add(dataChunk);
    std::vector<uint8_t> out;
    PutId(out, "RIFF");
    // The size leaves out the 8 bytes of RIFF id and size. One 16-bit sample gives 4 + 24 + 10 =
    // 38, in a file of 46 bytes.
    Put32(out, s.riffSize.value_or(static_cast<uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 16-bit little-endian samples.
inline std::vector<uint8_t> Pcm16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    // The cast keeps the two's complement bits, so -1 is written as FF FF.
    for (int16_t v : values) Put16(b, static_cast<uint16_t>(v));
    return b;
}

}  // namespace engine::audio::test
