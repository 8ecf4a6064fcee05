// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 helpers for the wire: validation of received and sent text, and the
// walk over UTF-16 code units that the wire ids hash.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::net {

namespace detail {
// The whole check; vectorised where the processor has AVX2.
bool IsValidUtf8Long(const uint8_t* p, size_t n);
}  // namespace detail

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no cut-off sequences. The empty text is valid.
// Short ASCII texts (names, ids, paths up to 32 bytes) are settled inline,
// by overlapping 8-byte loads.
inline bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const size_t n = text.size();
    if (n <= 32) {
        uint64_t bits = 0;
        auto word = [p](size_t at) {
            uint64_t w;
            std::memcpy(&w, p + at, 8);
            return w;
        };
        if (n >= 16)
            bits = word(0) | word(8) | word(n - 16) | word(n - 8);
        else if (n >= 8)
            bits = word(0) | word(n - 8);
        else
            for (size_t i = 0; i < n; ++i) bits |= p[i];
        if ((bits & 0x8080808080808080ull) == 0) return true;
    }
    return detail::IsValidUtf8Long(p, n);
}

// The same check one byte at a time, without vector instructions: the
// reference the fast check is compared with.
bool IsValidUtf8Scalar(std::string_view text);

// Calls `unit(uint16_t)` for every UTF-16 code unit of `text` in order (a code
// point above U+FFFF gives a surrogate pair). A byte that does not start a
// well-formed sequence is taken as U+FFFD, as a text decoder would do.
template <class F>
constexpr void ForEachUtf16Unit(std::string_view text, F&& unit) {
    size_t i = 0;
    const size_t n = text.size();
    auto byteAt = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    auto cont = [&](size_t k) { return k < n && (byteAt(k) & 0xC0) == 0x80; };
    while (i < n) {
        uint8_t b = byteAt(i);
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            cp = ((b & 0x1Fu) << 6) | (byteAt(i + 1) & 0x3Fu);
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
            uint32_t v =
                ((b & 0x0Fu) << 12) | ((byteAt(i + 1) & 0x3Fu) << 6) | (byteAt(i + 2) & 0x3Fu);
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            uint32_t v = ((b & 0x07u) << 18) | ((byteAt(i + 1) & 0x3Fu) << 12) |
                         ((byteAt(i + 2) & 0x3Fu) << 6) | (byteAt(i + 3) & 0x3Fu);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(static_cast<uint16_t>(0xD800 + (cp >> 10)));
            unit(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            unit(static_cast<uint16_t>(cp));
        }
        i += len;
    }
}

}  // namespace engine::net
