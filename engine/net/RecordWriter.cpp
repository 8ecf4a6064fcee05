// SPDX-License-Identifier: MIT
#include "engine/net/RecordWriter.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMARA_VARINT_AVX2 1
#endif

namespace engine::net {

namespace {

template <bool Signed>
uint64_t Unsigned32(uint32_t v) {
    if constexpr (Signed) return RecordWriter::ZigZag(static_cast<int32_t>(v));
    return v;
}

template <bool Signed>
uint8_t* PutScalar(uint8_t* p, const uint32_t* v, size_t n) {
    for (size_t i = 0; i < n; ++i) p += RecordWriter::PutVarUInt(p, Unsigned32<Signed>(v[i]));
    return p;
}

#ifdef VELMARA_VARINT_AVX2
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Unsigned "a > t" per 32-bit lane, as all ones.
__attribute__((target("avx2"))) inline __m256i Above(__m256i u, uint32_t t) {
    const __m256i flip = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    return _mm256_cmpgt_epi32(_mm256_xor_si256(u, flip),
                              _mm256_set1_epi32(static_cast<int>(t ^ 0x80000000u)));
}

// Eight values at a time: their forms and lengths are made side by side in
// vector lanes (a value of 32 bits takes 1 to 5 bytes), then each form is
// stored with one 8-byte write and the position moved by its length. The
// lengths of ids in a list follow no pattern, so a form chosen by branches
// would be mispredicted about every other value.
template <bool Signed>
__attribute__((target("avx2"))) uint8_t* PutAvx2(uint8_t* p, const uint32_t* v, size_t n) {
    size_t i = 0;
    alignas(32) uint64_t low[4], high[4];
    alignas(32) uint32_t lengths[8];
    const __m256i byte = _mm256_set1_epi32(0xFF);
    for (; i + 8 <= n; i += 8) {
        __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v + i));
        if constexpr (Signed) u = _mm256_xor_si256(_mm256_slli_epi32(u, 1), _mm256_srai_epi32(u, 31));
        const __m256i above1 = Above(u, 240), above2 = Above(u, 2287), above3 = Above(u, 67823),
                      above4 = Above(u, 0xFFFFFF);
        // Each "above" mask is -1, so the length is 1 minus their sum.
        const __m256i length = _mm256_sub_epi32(
            _mm256_set1_epi32(1),
            _mm256_add_epi32(_mm256_add_epi32(above1, above2), _mm256_add_epi32(above3, above4)));
        // 241..248 and the high byte of u - 240, then its low byte.
        const __m256i d2 = _mm256_sub_epi32(u, _mm256_set1_epi32(240));
        const __m256i two = _mm256_or_si256(_mm256_add_epi32(_mm256_srli_epi32(d2, 8), _mm256_set1_epi32(241)),
                                            _mm256_slli_epi32(_mm256_and_si256(d2, byte), 8));
        // 249, the high byte of u - 2288, its low byte.
        const __m256i d3 = _mm256_sub_epi32(u, _mm256_set1_epi32(2288));
        const __m256i three = _mm256_or_si256(
            _mm256_or_si256(_mm256_set1_epi32(249), _mm256_and_si256(d3, _mm256_set1_epi32(0xFF00))),
            _mm256_slli_epi32(_mm256_and_si256(d3, byte), 16));
        // 250 and three bytes, or 251 and four (the fourth is in `top`).
        const __m256i longer = _mm256_or_si256(_mm256_slli_epi32(u, 8),
                                               _mm256_sub_epi32(_mm256_set1_epi32(250), above4));
        __m256i form = _mm256_blendv_epi8(u, two, above1);
        form = _mm256_blendv_epi8(form, three, above2);
        form = _mm256_blendv_epi8(form, longer, above3);
        const __m256i top = _mm256_srli_epi32(u, 24);
        // unpacklo holds values 0, 1, 4, 5 and unpackhi 2, 3, 6, 7 as 64 bits.
        _mm256_store_si256(reinterpret_cast<__m256i*>(low), _mm256_unpacklo_epi32(form, top));
        _mm256_store_si256(reinterpret_cast<__m256i*>(high), _mm256_unpackhi_epi32(form, top));
        _mm256_store_si256(reinterpret_cast<__m256i*>(lengths), length);
        const uint64_t ordered[8] = {low[0], low[1], high[0], high[1], low[2], low[3], high[2], high[3]};
        for (int k = 0; k < 8; ++k) {
            std::memcpy(p, &ordered[k], 8);
            p += lengths[k];
        }
    }
    return PutScalar<Signed>(p, v + i, n - i);
}
#endif

template <bool Signed>
uint8_t* Put32(uint8_t* p, const uint32_t* v, size_t n) {
#ifdef VELMARA_VARINT_AVX2
    if (n >= 16 && HasAvx2()) return PutAvx2<Signed>(p, v, n);
#endif
    return PutScalar<Signed>(p, v, n);
}

}  // namespace

uint8_t* RecordWriter::PutVarUInts(uint8_t* p, const uint32_t* v, size_t n) { return Put32<false>(p, v, n); }

uint8_t* RecordWriter::PutVarInts(uint8_t* p, const int32_t* v, size_t n) {
    return Put32<true>(p, reinterpret_cast<const uint32_t*>(v), n);
}

}  // namespace engine::net
