// SPDX-License-Identifier: MIT
#include "engine/net/RecordReader.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMARA_VARINT_AVX2 1
#endif

namespace engine::net {

namespace {

#ifdef VELMARA_VARINT_AVX2
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Where each value starts depends on the value before it, so a list is read
// one value after the other. Here every byte of a 32-byte window is taken, side
// by side in vector lanes, as if a value started there: its length and (for
// first bytes up to 251, the forms of 32 bits) its value. Walking the window is
// then one table load for the value and one for the length per value. A first
// byte of 252 or more (a longer form, which may still hold a small value) is
// decoded on its own. Reads up to 64 bytes past `p`; the caller keeps that
// much input.
// The lengths and values of the window at `window`, as above; the values
// zig-zag decoded when `Signed`.
template <bool Signed>
__attribute__((target("avx2"))) inline void FillWindow(const uint8_t* window, uint8_t* lengths,
                                                       uint32_t* values) {
    const __m256i one = _mm256_set1_epi8(1);
    // Per 32-bit lane k of 8: the byte k, and the four bytes after it.
    const __m256i firstByte = _mm256_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1,  //
                                               4, -1, -1, -1, 5, -1, -1, -1, 6, -1, -1, -1, 7, -1, -1, -1);
    const __m256i nextBytes = _mm256_setr_epi8(1, 2, 3, 4, 2, 3, 4, 5, 3, 4, 5, 6, 4, 5, 6, 7,  //
                                               5, 6, 7, 8, 6, 7, 8, 9, 7, 8, 9, 10, 8, 9, 10, 11);
    const __m256i low8 = _mm256_set1_epi32(0xFF);
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window));
    // 1, 2 for 241..248, 3 for 249, 4..9 for 250..255.
    const __m256i length = _mm256_add_epi8(
        _mm256_add_epi8(one, _mm256_min_epu8(_mm256_subs_epu8(b, _mm256_set1_epi8(static_cast<char>(240))), one)),
        _mm256_add_epi8(_mm256_min_epu8(_mm256_subs_epu8(b, _mm256_set1_epi8(static_cast<char>(248))), one),
                        _mm256_subs_epu8(b, _mm256_set1_epi8(static_cast<char>(249)))));
    _mm256_store_si256(reinterpret_cast<__m256i*>(lengths), length);
    for (int g = 0; g < 4; ++g) {
        const __m256i src =
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 8 * g)));
        const __m256i a0 = _mm256_shuffle_epi8(src, firstByte);
        const __m256i w = _mm256_shuffle_epi8(src, nextBytes);
        const __m256i b1 = _mm256_and_si256(w, low8);
        const __m256i two = _mm256_add_epi32(_mm256_slli_epi32(_mm256_sub_epi32(a0, _mm256_set1_epi32(241)), 8),
                                             _mm256_add_epi32(b1, _mm256_set1_epi32(240)));
        const __m256i three = _mm256_add_epi32(
            _mm256_slli_epi32(b1, 8),
            _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(w, 8), low8), _mm256_set1_epi32(2288)));
        const __m256i is250 = _mm256_cmpeq_epi32(a0, _mm256_set1_epi32(250));
        const __m256i longer =
            _mm256_andnot_si256(_mm256_and_si256(is250, _mm256_set1_epi32(static_cast<int>(0xFF000000u))), w);
        __m256i v = _mm256_blendv_epi8(a0, two, _mm256_cmpgt_epi32(a0, _mm256_set1_epi32(240)));
        v = _mm256_blendv_epi8(v, three, _mm256_cmpgt_epi32(a0, _mm256_set1_epi32(248)));
        v = _mm256_blendv_epi8(v, longer, _mm256_cmpgt_epi32(a0, _mm256_set1_epi32(249)));
        if constexpr (Signed)
            v = _mm256_xor_si256(_mm256_srli_epi32(v, 1),
                                 _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_and_si256(v, _mm256_set1_epi32(1))));
        _mm256_store_si256(reinterpret_cast<__m256i*>(values + 8 * g), v);
    }
}

// The tables of a block of eight windows are made first, then the block is
// walked: kept apart, the walk runs at the pace of its chain and the tables
// at the pace of the vector units, where interleaved they hold each other
// up. A block of 256 bytes holds at most 256 values, so while that many are
// still to come the walk has no count to check.
template <bool Signed>
__attribute__((target("avx2"))) size_t GetAvx2(const uint8_t*& p, const uint8_t* end, uint32_t* out,
                                               size_t count, bool& outOfRange) {
    constexpr size_t kBlock = 256;
    alignas(32) uint8_t lengths[kBlock];
    alignas(32) uint32_t values[kBlock];
    size_t i = 0;
    size_t at = 0;  // offset of the next value in the block
    const uint8_t* block = p;
    // Making a window's tables reads 8 bytes past it.
    while (count - i >= kBlock && static_cast<size_t>(end - block) >= kBlock + 8) {
        for (size_t w = 0; w < kBlock; w += 32) FillWindow<Signed>(block + w, lengths + w, values + w);
        while (at < kBlock) {
            const size_t n = lengths[at];
            if (n > 5) [[unlikely]] {  // a first byte of 252 or more
                const uint8_t* q = block + at;
                const uint64_t z = RecordReader::DecodeVarUIntAt(q);
                if (z > 0xFFFFFFFFu) {
                    p = q;
                    outOfRange = true;
                    return i;
                }
                out[i++] = Signed ? static_cast<uint32_t>((z >> 1) ^ (0 - (z & 1))) : static_cast<uint32_t>(z);
            } else {
                out[i++] = values[at];
            }
            at += n;
        }
        block += kBlock;
        at -= kBlock;
    }
    p = block + at;
    return i;
}
#endif

}  // namespace

size_t RecordReader::GetVarUInts32(const uint8_t*& p, const uint8_t* end, uint32_t* out, size_t count,
                                   bool zigZag, bool& outOfRange) {
    outOfRange = false;
#ifdef VELMARA_VARINT_AVX2
    if (count >= 16 && HasAvx2())
        return zigZag ? GetAvx2<true>(p, end, out, count, outOfRange) : GetAvx2<false>(p, end, out, count, outOfRange);
#endif
    (void)zigZag;
    (void)p, (void)end, (void)out;
    return 0;
}

}  // namespace engine::net
