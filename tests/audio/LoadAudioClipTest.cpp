// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/LoadAudioClip.h"
#include "engine/audio/OggVorbisReader.h"
#include "engine/core/Log.h"
#include "tests/audio/WavBytes.h"

namespace engine::audio {
namespace {

using namespace std::literals;

// Checks that audio loads from a path or from bytes, and that a refusal carries the right error.
// The project sounds go through LoadAudioClip, in-memory bytes through ReadAudioClip or straight
// to ReadOggVorbis, and the result either converts to true and holds a clip or names an
// AudioLoadError. Text turns a string view into the byte vector the readers take, copying the
// view's full length, embedded zero bytes included.
std::vector<uint8_t> Text(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(LoadAudioClipTest, LoadsTheProjectSounds) {
    struct Case {
        const char* file;
        double seconds;
    };
    // Lengths are in seconds. The tolerance of 1e-3 used below is about 22 frames at 22050 Hz.
    const Case cases[] = {{"music_intro.wav", 3.0},
                          {"music_loop.wav", 8.0},
                          {"rotor_hum.wav", 1.0},
                          {"checkin_prompt.wav", 0.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AudioLoadResult r =
            LoadAudioClip(std::filesystem::path(VELMARA_SOURCE_DIR) / "assets/sounds" / c.file);
        // An assertion, not an expectation, because the lines below dereference the clip. It ends
        // the whole test, so the files after a failing one are not tried.
        ASSERT_TRUE(r) << AudioLoadErrorName(r.error);
        EXPECT_EQ(r.clip->name(), std::filesystem::path(c.file).stem().string());
        EXPECT_EQ(r.clip->sampleRate(), 22050);
        EXPECT_EQ(r.clip->channels(), 1);
        EXPECT_NEAR(r.clip->length(), c.seconds, 1e-3);
    }
}

TEST(LoadAudioClipTest, TellsFileTypesByTheirFirstBytes) {
    // A valid one-sample file goes first, so the refusals below cannot come from a reader that
    // refuses everything.
    const std::vector<uint8_t> wav = test::MakeWav({.data = test::Pcm16({100})});
    EXPECT_TRUE(ReadAudioClip(wav, "x"));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        AudioLoadError error;
    };
    // The sv suffix keeps the zero bytes inside a literal; as a plain C string the Ogg garbage
    // would stop at its first zero and shrink to "OggS". The RIFF size of 4 covers just the word
    // WAVE, so the header is consistent and the missing format chunk is what gets reported.
    const Case cases[] = {
        {"empty", {}, AudioLoadError::UnknownType},
        {"text", Text("hello, world"), AudioLoadError::UnknownType},
        {"Ogg page header only", Text("OggS"), AudioLoadError::DecodeFailed},
        {"Ogg garbage", Text("OggS\x00\x02 not really a vorbis stream at all........"sv),
         AudioLoadError::DecodeFailed},
        {"RIFF garbage", Text("RIFF\x04\x00\x00\x00WAVE"sv), AudioLoadError::MissingFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioLoadResult r = ReadAudioClip(c.bytes, "x");
        EXPECT_FALSE(r);
        EXPECT_EQ(r.error, c.error) << AudioLoadErrorName(r.error);
    }
}

// No Vorbis encoder is at hand to make a real stream; every cut of a
// well-formed Ogg page must still be refused without reading past the bytes.
TEST(LoadAudioClipTest, OggReaderRefusesCutStreams) {
    std::vector<uint8_t> page = Text("OggS");
    // 27 header bytes, one segment table entry and a 30-byte body make 58 bytes, all zero except
    // the ones set here.
    page.resize(27 + 1 + 30, 0);
    page[5] = 2;    // first page of the stream
    page[26] = 1;   // one segment
    page[27] = 30;  // of 30 bytes: not a Vorbis identification header
    // The bound is inclusive, so the uncut page is refused as well: 59 lengths, from 0 to 58.
    for (size_t n = 0; n <= page.size(); ++n) {
        std::vector<uint8_t> cut(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReadOggVorbis(cut, "cut")) << n;
    }
}

TEST(LoadAudioClipTest, LogsTheFileAndTheReason) {
    // The capture has to exist before the load, or the line would be logged with nothing
    // listening.
    ScopedLogCapture log;
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "velmara-no-such-sound.wav";
    AudioLoadResult r = LoadAudioClip(missing);
    EXPECT_EQ(r.error, AudioLoadError::Unreadable);
    EXPECT_TRUE(log.Contains("audio: cannot load " + missing.string() + ": unreadable"));
}

}  // namespace
}  // namespace engine::audio
