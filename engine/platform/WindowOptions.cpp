// SPDX-License-Identifier: MIT
#include "engine/platform/WindowOptions.h"

#include <charconv>

namespace engine::platform {

// Splits the text at the first x or X and needs a whole number in range on both sides. "1280x720"
// gives 1280 and 720; "1280x" fails on its empty half.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    constexpr int kMaxSide = 16384;
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    auto parse = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The end check refuses trailing text: from_chars alone would accept "720p" as 720.
        return ec == std::errc() && p == s.data() + s.size() && !s.empty();
    };
    if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) return std::nullopt;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace engine::platform
