// SPDX-License-Identifier: MIT
#include "src/multiplayer/ChatMessage.h"

#include <ctime>

namespace Velmara3D::Multiplayer::TextChat {

// Converts between system clock times and chat stamps, and measures UTF-8 text. ChatTimeStamp
// drops anything finer than 100 ns, moves the count to the year 1 epoch and sets the top bit,
// which makes stamps negative. ChatTimeOf undoes this, and ChatLocalClockText formats its result.
// One second after the 1970 epoch is 10,000,000 ticks plus kTicksAtUnixEpoch.
int64_t ChatTimeStamp(std::chrono::system_clock::time_point utc) {
    using namespace std::chrono;
    const int64_t ticks = duration_cast<nanoseconds>(utc.time_since_epoch()).count() / 100 +
                          kTicksAtUnixEpoch;
    return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) | kLocalTimeFlag);
}

std::optional<std::chrono::system_clock::time_point> ChatTimeOf(int64_t stamp) {
    using namespace std::chrono;
    if (stamp == 0) return std::nullopt;
    const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(stamp) & kTicksMask);
    return system_clock::time_point(
        duration_cast<system_clock::duration>(nanoseconds((ticks - kTicksAtUnixEpoch) * 100)));
}

std::string ChatLocalClockText(int64_t stamp) {
    auto time = ChatTimeOf(stamp);
    if (!time) return {};
    const std::time_t secs = std::chrono::system_clock::to_time_t(*time);
    std::tm local{};
    localtime_r(&secs, &local);
    char out[16];
    std::strftime(out, sizeof out, "%H:%M:%S", &local);
    return out;
}

std::optional<size_t> Utf16Length(std::string_view s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Tested before the continuation bytes are read, so a sequence cut short at the end is
        // never read past the text.
        if (len == 0 || i + len > s.size()) return std::nullopt;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
        // E2 82 AC adds one unit; F0 9F 98 80 adds two, a surrogate pair.
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

}  // namespace Velmara3D::Multiplayer::TextChat
