// SPDX-License-Identifier: MIT
#include "src/menu/ParsePort.h"

namespace Velmara3D::UI::Menu {

// Trims spaces, drops one plus sign, then builds the number digit by digit and gives up at the
// first character that does not fit.
std::optional<uint16_t> ParsePort(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
        // Tested after each digit, so value never exceeds 655359 (65535 * 10 + 9) and a long input
        // cannot wrap around.
        if (value > 65535) return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

}  // namespace Velmara3D::UI::Menu
