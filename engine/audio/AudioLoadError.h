// SPDX-License-Identifier: MIT
#pragma once
// Why a sound file could not be read.

#include <memory>
#include <string>

namespace engine::audio {

class AudioClip;

enum class AudioLoadError {
    None,
    Unreadable,         // the file could not be opened or read
    UnknownType,        // neither RIFF/WAVE nor Ogg
    NotRiffWave,        // no "RIFF....WAVE" at the start
    Truncated,          // a header or chunk claims more bytes than the file has
    MissingFormat,      // no "fmt " chunk before the "data" chunk
    MissingData,        // no "data" chunk
    UnsupportedFormat,  // an encoding other than 8/16/24/32-bit integer or 32-bit float PCM
    BadFormat,          // inconsistent or out-of-range format fields
    PartialFrame,       // the data does not hold a whole number of frames
    Empty,              // no frames at all
    TooLong,            // more than kMaxClipSamples samples
    DecodeFailed,       // the Ogg Vorbis decoder refused the stream
};

const char* AudioLoadErrorName(AudioLoadError error);

// A clip, or the reason there is none (clip is null exactly when error != None).
struct AudioLoadResult {
    std::shared_ptr<const AudioClip> clip;
    AudioLoadError error = AudioLoadError::None;

    explicit operator bool() const { return clip != nullptr; }
};

}  // namespace engine::audio
