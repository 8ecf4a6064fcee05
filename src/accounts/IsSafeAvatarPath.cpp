// SPDX-License-Identifier: MIT
#include "src/accounts/IsSafeAvatarPath.h"

#include <string>

namespace Velmara3D::AccountManagement {

namespace {

// The segment with "%2e" / "%2E" read as '.'.
std::string DecodeDots(std::string_view segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        // Needs two characters after the '%', so a cut-off "%2" at the end is copied as it is. One
        // pass only: "%2e%2E" becomes "..", while "%252e" stays unchanged.
        if (segment[i] == '%' && i + 2 < segment.size() && segment[i + 1] == '2' &&
            (segment[i + 2] == 'e' || segment[i + 2] == 'E')) {
            out.push_back('.');
            i += 2;
        } else {
            out.push_back(segment[i]);
        }
    }
    return out;
}

bool HasDotSegment(std::string_view path) {
    std::size_t start = 0;
    // The test is <= so that the empty piece after a final '/' is visited too: "/a/" gives "", "a"
    // and "", then start passes the size and ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string segment = DecodeDots(path.substr(start, end - start));
        if (segment == "." || segment == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsSafeAvatarPath(std::string_view path) {
    if (path.empty() || path[0] != '/') return false;
    if (path.size() > 1 && path[1] == '/') return false;
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        // Compared as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative
        // and wrongly count as control characters.
        if (c <= 0x20 || c == 0x7F || c == '@' || c == '\\') return false;
    }
    if (path.find("://") != std::string_view::npos) return false;
    return !HasDotSegment(path);
}

}  // namespace Velmara3D::AccountManagement
