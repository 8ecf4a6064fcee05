// SPDX-License-Identifier: MIT
// Lists of 32-bit numbers are written and read in bulk. Whatever the list's
// length and mix of forms, the bytes must be those of writing the values one
// by one, and reading must give back the values, accept the longer forms a
// peer may send and refuse what does not fit.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/net/RecordReader.h"
#include "engine/net/RecordWriter.h"
#include "engine/net/Serializer.h"

namespace {

using engine::net::Decode;
using engine::net::Encode;
using engine::net::RecordError;
using engine::net::RecordReader;
using engine::net::RecordWriter;
using engine::net::Serializer;
using Bytes = std::vector<uint8_t>;

// Each form's edges: 1 byte up to 240, 2 up to 2287, 3 up to 67823, then
// 3 and 4 little-endian bytes after their first byte.
const std::vector<uint32_t> kUnsignedEdges = {0,      1,       240,        241,        2287,      2288,
                                              67823,  67824,   0xFFFFFF,   0x1000000,  0xFFFFFFFF, 0x7FFFFFFF};
const std::vector<int32_t> kSignedEdges = {0,     -1,     1,       -120,    120,     -121,
                                           -1144, 1144,   -33912,  33912,   -8388608, 8388607,
                                           std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

struct ListCase {
    std::string name;
    size_t length;
    bool onlySmall;  // every value in the one-byte form
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

template <class T>
std::vector<T> MakeList(const ListCase& c, const std::vector<T>& edges) {
    std::mt19937 rng(static_cast<uint32_t>(c.length));
    std::vector<T> v(c.length);
    for (T& x : v) x = c.onlySmall ? static_cast<T>(rng() % 100) : edges[rng() % edges.size()];
    return v;
}

// The list's bytes written value by value.
Bytes OneByOne(const std::vector<uint32_t>& v) {
    RecordWriter w;
    w.WriteCollectionCount(v.size());
    for (uint32_t x : v) w.WriteUInt(x);
    return w.Take();
}
Bytes OneByOne(const std::vector<int32_t>& v) {
    RecordWriter w;
    w.WriteCollectionCount(v.size());
    for (int32_t x : v) w.WriteInt(x);
    return w.Take();
}

class NumberLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(NumberLists, UnsignedListIsItsValuesOneByOneAndReadsBack) {
    const auto v = MakeList(GetParam(), kUnsignedEdges);
    const auto bytes = Encode(v);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, OneByOne(v));
    EXPECT_EQ(Decode<std::vector<uint32_t>>(*bytes), v);
}

TEST_P(NumberLists, SignedListIsItsValuesOneByOneAndReadsBack) {
    const auto v = MakeList(GetParam(), kSignedEdges);
    const auto bytes = Encode(v);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, OneByOne(v));
    EXPECT_EQ(Decode<std::vector<int32_t>>(*bytes), v);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NumberLists,
                         ::testing::Values(ListCase{"Empty", 0, false}, ListCase{"Fifteen", 15, false},
                                           ListCase{"Sixteen", 16, false}, ListCase{"SixtyFive", 65, false},
                                           ListCase{"TwoHundredSmall", 200, true},
                                           ListCase{"TwoHundredMixed", 200, false},
                                           ListCase{"FiveThousandMixed", 5000, false}),
                         [](const auto& info) { return info.param.name; });

// A list of `n` values 1000 + i, one of them (at `at`) written by hand in a
// longer form: first byte `lead`, then `extra` little-endian bytes of `value`.
Bytes ListWithLongForm(size_t n, size_t at, uint8_t lead, size_t extra, uint64_t value) {
    RecordWriter w;
    w.WriteCollectionCount(n);
    for (size_t i = 0; i < n; ++i) {
        if (i != at) {
            w.WriteUInt(static_cast<uint32_t>(1000 + i));
            continue;
        }
        w.WriteByte(lead);
        for (size_t k = 0; k < extra; ++k) w.WriteByte(static_cast<uint8_t>(value >> (8 * k)));
    }
    return w.Take();
}

struct LongFormCase {
    std::string name;
    size_t at;  // where in a list of 300 the long form sits
    uint8_t lead;
    size_t extra;
    uint64_t value;
    bool fits;  // the value fits 32 bits
};

void PrintTo(const LongFormCase& c, std::ostream* os) { *os << c.name; }

class LongFormsInLists : public ::testing::TestWithParam<LongFormCase> {};

TEST_P(LongFormsInLists, ReadAsTheirValueOrRefusedWhenTooLarge) {
    const LongFormCase& c = GetParam();
    const Bytes bytes = ListWithLongForm(300, c.at, c.lead, c.extra, c.value);
    RecordReader r(bytes);
    std::vector<uint32_t> out;
    const bool ok = Serializer<std::vector<uint32_t>>::Read(r, out);
    if (!c.fits) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(r.Error(), RecordError::ValueOutOfRange);
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_TRUE(r.AtEnd());
    ASSERT_EQ(out.size(), 300u);
    EXPECT_EQ(out[c.at], c.value);
    EXPECT_EQ(out[c.at == 0 ? 1 : 0], c.at == 0 ? 1001u : 1000u);
    EXPECT_EQ(out[299], c.at == 299 ? c.value : 1299u);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LongFormsInLists,
    ::testing::Values(LongFormCase{"SmallValueInEightBytesAtTheStart", 0, 255, 8, 7, true},
                      LongFormCase{"SmallValueInFiveBytesInTheMiddle", 150, 252, 5, 99, true},
                      LongFormCase{"LargestInSixBytesNearTheEnd", 290, 253, 6, 0xFFFFFFFF, true},
                      LongFormCase{"TooLargeInTheMiddle", 150, 252, 5, uint64_t{1} << 32, false},
                      LongFormCase{"TooLargeAsTheLast", 299, 255, 8, ~uint64_t{0}, false}),
    [](const auto& info) { return info.param.name; });

TEST(NumberLists, ListCutShortIsEndOfData) {
    std::vector<uint32_t> v(400, 100000);  // four bytes each
    Bytes bytes = *Encode(v);
    bytes.resize(bytes.size() - 401);  // room for the count, not for the values
    RecordReader r(bytes);
    std::vector<uint32_t> out;
    EXPECT_FALSE(Serializer<std::vector<uint32_t>>::Read(r, out));
    EXPECT_EQ(r.Error(), RecordError::EndOfData);
}

}  // namespace
