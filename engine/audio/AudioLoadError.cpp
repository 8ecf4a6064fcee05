// SPDX-License-Identifier: MIT
#include "engine/audio/AudioLoadError.h"

namespace engine::audio {

// Turns a load error into a short fixed phrase. The results are string literals, so callers may
// keep the pointer and must not free it. The switch has no default case, which lets a compiler
// warn when a new enumerator has no phrase.
const char* AudioLoadErrorName(AudioLoadError error) {
    switch (error) {
        case AudioLoadError::None:
            return "none";
        case AudioLoadError::Unreadable:
            return "unreadable";
        case AudioLoadError::UnknownType:
            return "unknown type";
        case AudioLoadError::NotRiffWave:
            return "not RIFF/WAVE";
        case AudioLoadError::Truncated:
            return "truncated";
        case AudioLoadError::MissingFormat:
            return "missing format chunk";
        case AudioLoadError::MissingData:
            return "missing data chunk";
        case AudioLoadError::UnsupportedFormat:
            return "unsupported format";
        case AudioLoadError::BadFormat:
            return "bad format";
        case AudioLoadError::PartialFrame:
            return "partial frame";
        case AudioLoadError::Empty:
            return "empty";
        case AudioLoadError::TooLong:
            return "too long";
        case AudioLoadError::DecodeFailed:
            return "decode failed";
    }
    // Reached only by a value that is no named enumerator, such as an integer cast to the type, so
    // the result is never null.
    return "unknown";
}

}  // namespace engine::audio
