// SPDX-License-Identifier: MIT
#include "engine/audio/LoadAudioClip.h"

#include <cstring>

#include "engine/audio/OggVorbisReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine::audio {

// Picks a decoder from the first four bytes and passes its result through, checking the length
// before each comparison so short input ends as UnknownType. LoadAudioClip wraps this with the
// file read and the logging.
AudioLoadResult ReadAudioClip(std::span<const uint8_t> bytes, std::string name) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return ReadWav(bytes, std::move(name));
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return ReadOggVorbis(bytes, std::move(name));
    return {nullptr, AudioLoadError::UnknownType};
}

AudioLoadResult LoadAudioClip(const std::filesystem::path& path) {
    AudioLoadResult result;
    if (std::optional<std::string> data = ReadFile(path)) {
        const auto* p = reinterpret_cast<const uint8_t*>(data->data());
        // The span borrows from data, which lives until the end of this branch, so decoding has to
        // finish here.
        result = ReadAudioClip(std::span<const uint8_t>(p, data->size()), path.stem().string());
    } else {
        result.error = AudioLoadError::Unreadable;
    }
    // Read and decode failures meet here, giving one warning per failed load.
    if (!result)
        Log::Warning("audio: cannot load " + path.string() + ": " +
                     AudioLoadErrorName(result.error));
    return result;
}

}  // namespace engine::audio
