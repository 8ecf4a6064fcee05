// SPDX-License-Identifier: MIT
// The real device path (SDL's audio thread, the callback, the hand-over under
// the lock) on SDL's "disk" driver, which writes the mixed stream to a file
// instead of a sound card, so it runs without hardware.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Files.h"

namespace engine::audio {
namespace {

TEST(SdlAudioDeviceTest, MixesSubmittedVoicesIntoTheDiskDriverStream) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("velmara-audio-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    std::string error;
    auto device = SdlAudioDevice::Open(&error);
    ASSERT_TRUE(device) << error;

    MixState state;
    VoiceState v;
    v.id = 1;
    v.clip = AudioClip::Create("dc", 48000, 1, std::vector<float>(4800, 0.5f));
    v.gain = 0.5f;
    v.loop = true;
    state.voices = {v};
    device->Submit(state);

    // Wait (not a timing check: the deadline only stops a hung driver) for a
    // few buffers, handing over fresh states meanwhile as the main thread does.
    const long start = device->mixedBuffers();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device->mixedBuffers() < start + 4 && std::chrono::steady_clock::now() < deadline) {
        device->Submit(state);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(device->mixedBuffers(), start + 4);
    std::vector<VoiceReport> reports;
    device->Poll(0, reports);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, 1u);
    EXPECT_GT(reports[0].position, 0);
    EXPECT_LT(reports[0].position, 4800);  // looped, never past the end
    EXPECT_FALSE(reports[0].finished);
    device.reset();

    std::optional<std::string> raw = ReadFile(out);
    std::filesystem::remove(out);
    ASSERT_TRUE(raw);
    const size_t count = raw->size() / sizeof(float);
    ASSERT_GE(count, size_t{4} * SdlAudioDevice::kBufferFrames * SdlAudioDevice::kChannels);
    std::vector<float> samples(count);
    std::memcpy(samples.data(), raw->data(), count * sizeof(float));
    // Buffers mixed before the first hand-over are silent; the rest carry the
    // voice at its gain on both channels.
    size_t heard = 0;
    for (float s : samples) {
        ASSERT_TRUE(s == 0.0f || s == 0.25f) << s;
        heard += s == 0.25f;
    }
    EXPECT_GE(heard, size_t{2} * SdlAudioDevice::kBufferFrames * SdlAudioDevice::kChannels);
    EXPECT_FLOAT_EQ(samples.back(), 0.25f);
}

}  // namespace
}  // namespace engine::audio
