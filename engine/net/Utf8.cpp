// SPDX-License-Identifier: MIT
#include "engine/net/Utf8.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMARA_UTF8_AVX2 1
#endif

namespace engine::net {

namespace {

// One byte at a time, with a skip over runs of plain ASCII.
bool ValidateScalar(const uint8_t* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Plain ASCII runs dominate chat and names; skip them eight at a time.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        uint8_t b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Most Chinese characters: a lead E1..EC or EE..EF and any two
        // continuation bytes, told by one two-byte test.
        if (b >= 0xE1 && b != 0xED && b <= 0xEF && i + 3 <= n) {
            uint16_t next;
            std::memcpy(&next, p + i + 1, 2);
            if ((next & 0xC0C0) != 0x8080) return false;
            i += 3;
            continue;
        }
        size_t len;
        uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0)
                lo = 0xA0;  // overlong
            else if (b == 0xED)
                hi = 0x9F;  // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0)
                lo = 0x90;  // overlong
            else if (b == 0xF4)
                hi = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

#ifdef VELMARA_UTF8_AVX2
// 32 bytes at a time by table lookups: each byte is classified by the high
// and low nibble of the byte before it and the high nibble of itself; the
// three class masks share a bit only where that pair of bytes is an error.
// What a pair cannot tell (that a third or fourth byte must continue a
// sequence) is checked against the bytes two and three back.
namespace simd {
constexpr uint8_t kTooShort = 1 << 0;     // a lead not followed by a continuation
constexpr uint8_t kTooLong = 1 << 1;      // a continuation after ASCII
constexpr uint8_t kOverlong3 = 1 << 2;    // E0 80..9F
constexpr uint8_t kTooLarge = 1 << 3;     // F4 90.. and above
constexpr uint8_t kSurrogate = 1 << 4;    // ED A0..BF
constexpr uint8_t kOverlong2 = 1 << 5;    // C0, C1
constexpr uint8_t kTooLarge1000 = 1 << 6; // F5.. 80..8F
constexpr uint8_t kOverlong4 = 1 << 6;    // F0 80..8F
constexpr uint8_t kTwoConts = 1 << 7;     // two continuations in a row
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("avx2"))) inline __m256i Table(const uint8_t (&t)[16]) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    return _mm256_broadcastsi128_si256(half);
}

__attribute__((target("avx2"))) inline __m256i HighNibble(__m256i v) {
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// The block shifted by `N` bytes towards the end, the last bytes of `prev`
// coming in at the start.
template <int N>
__attribute__((target("avx2"))) inline __m256i Prev(__m256i in, __m256i prev) {
    return _mm256_alignr_epi8(in, _mm256_permute2x128_si256(prev, in, 0x21), 16 - N);
}

constexpr uint8_t kByte1High[16] = {
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
    kTwoConts, kTwoConts, kTwoConts, kTwoConts,
    kTooShort | kOverlong2,
    kTooShort,
    kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4,
};
constexpr uint8_t kByte1Low[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,
    kCarry | kOverlong2,
    kCarry,
    kCarry,
    kCarry | kTooLarge,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
};
constexpr uint8_t kByte2High[16] = {
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooShort, kTooShort, kTooShort, kTooShort,
};

// Validates whole blocks of 32 up to the returned end; false on an error in
// them. A sequence cut by that end is left to the caller.
__attribute__((target("avx2"))) bool ValidateBlocks(const uint8_t* p, size_t blocks) {
    const __m256i byte1High = Table(kByte1High);
    const __m256i byte1Low = Table(kByte1Low);
    const __m256i byte2High = Table(kByte2High);
    const __m256i low4 = _mm256_set1_epi8(0x0F);
    const __m256i third = _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80));
    const __m256i fourth = _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80));
    const __m256i high = _mm256_set1_epi8(static_cast<char>(0x80));
    __m256i prev = _mm256_setzero_si256();
    __m256i error = _mm256_setzero_si256();
    for (size_t b = 0; b < blocks; ++b) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * b));
        const __m256i prev1 = Prev<1>(in, prev);
        const __m256i special = _mm256_and_si256(
            _mm256_and_si256(_mm256_shuffle_epi8(byte1High, HighNibble(prev1)),
                             _mm256_shuffle_epi8(byte1Low, _mm256_and_si256(prev1, low4))),
            _mm256_shuffle_epi8(byte2High, HighNibble(in)));
        const __m256i prev2 = Prev<2>(in, prev);
        const __m256i prev3 = Prev<3>(in, prev);
        const __m256i mustContinue = _mm256_and_si256(
            _mm256_or_si256(_mm256_subs_epu8(prev2, third), _mm256_subs_epu8(prev3, fourth)),
            high);
        error = _mm256_or_si256(error, _mm256_xor_si256(mustContinue, special));
        prev = in;
    }
    return _mm256_testz_si256(error, error) != 0;
}
}  // namespace simd

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace

bool detail::IsValidUtf8Long(const uint8_t* p, size_t n) {
#ifdef VELMARA_UTF8_AVX2
    if (n >= 64 && HasAvx2()) {
        const size_t blocks = n / 32;
        const size_t end = blocks * 32;
        if (!simd::ValidateBlocks(p, blocks)) return false;
        // The character that the last block cuts, if any, and the rest.
        size_t start = end;
        size_t k = end;
        while (k > end - 3 && (p[k - 1] & 0xC0) == 0x80) --k;
        if (p[k - 1] >= 0xC0) start = k - 1;
        return ValidateScalar(p + start, n - start);
    }
#endif
    return ValidateScalar(p, n);
}

bool IsValidUtf8Scalar(std::string_view text) {
    return ValidateScalar(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace engine::net
