// SPDX-License-Identifier: MIT
#include "src/web/EncodePathSegment.h"

namespace Velmara3D::ServerConnection {

namespace {

// Escapes text byte by byte, without regard to character boundaries, so a two-byte UTF-8 letter
// becomes two escapes: C3 A9 gives "%C3%A9".
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string EncodePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Only a whole segment counts: ".." gives "%2E%2E", while "a.b" keeps its dot.
    const bool dotSegment = text == "." || text == "..";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Made unsigned because a negative char, from a byte of 0x80 or more, would give a
        // negative table index below.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) && !dotSegment) {
            out.push_back(ch);
            continue;
        }
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0F]);
    }
    return out;
}

}  // namespace Velmara3D::ServerConnection
