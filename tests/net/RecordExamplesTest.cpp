// SPDX-License-Identifier: MIT
// Every worked example of the record encoding, both ways: the value writes to
// exactly these bytes, and these bytes read back to the value, using all of
// them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Serializer.h"
#include "src/accounts/UserAccount.h"

namespace {

using engine::net::Decode;
using engine::net::Encode;
using engine::net::Serializable;
using Velmara3D::AccountManagement::UserAccount;
using Bytes = std::vector<uint8_t>;

// Hides the value's type behind two functions, so that numbers, strings, lists and accounts can
// share one vector.
struct Example {
    std::string name;
    Bytes bytes;
    // Gives nullopt when the value can't be encoded.
    std::function<std::optional<Bytes>()> encode;
    // True only if the bytes decode and the result equals the example's value. A refusal and a
    // wrong value both give false.
    std::function<bool(const Bytes&)> decodesBack;
};

// Both lambdas keep their own copy of the value, because they run long after this call has
// returned. T needs operator== for the comparison.
template <Serializable T>
Example Case(std::string name, T value, Bytes bytes) {
    return {std::move(name), std::move(bytes), [value] { return Encode(value); },
            [value](const Bytes& b) {
                auto got = Decode<T>(b);
                return got.has_value() && *got == value;
            }};
}

// UserAccount equality looks at the id only; the examples compare every field.
bool SameAccount(const std::optional<UserAccount>& a, const std::optional<UserAccount>& b) {
    // Past this line both are present or both are missing, so looking at a alone is enough to
    // settle the missing case.
    if (a.has_value() != b.has_value()) return false;
    return !a ||
           (a->userName == b->userName && a->userId == b->userId && a->avatarPath == b->avatarPath);
}

// Used for accounts in place of Case, whose == would accept a wrong name or avatar path as long as
// the id matched.
Example AccountCase(std::string name, std::optional<UserAccount> value, Bytes bytes) {
    return {std::move(name), std::move(bytes), [value] { return Encode(value); },
            [value](const Bytes& b) {
                // Two layers of optional: got says whether decoding worked, *got whether there is
                // an account.
                auto got = Decode<std::optional<UserAccount>>(b);
                return got.has_value() && SameAccount(*got, value);
            }};
}

// Unsigned numbers take one byte up to 240. Up to 2287 the excess over 240 is split: 2287 - 240 =
// 2047 = 7 * 256 + 255, hence 0xF1 + 7 = 0xF8, then 0xFF. From 2288 to 67823, 0xF9 is followed by
// the excess over 2288 in two bytes. Beyond that the first byte, 0xFA to 0xFF, announces three to
// eight little-endian bytes of the plain value.
std::vector<Example> Examples() {
    // Signed numbers are zig-zag coded first: -1 becomes 1, 1 becomes 2, and 300 becomes 600,
    // where 600 - 240 = 360 = 256 + 104 gives 0xF2 0x68. The largest long becomes 2^64 - 2 and the
    // smallest 2^64 - 1, so both need all eight bytes after 0xFF.
    constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
    // Strings and lists store their size plus one, which leaves 0 for none. A string's size takes
    // two bytes and counts bytes, so one three-byte character gives 0x04. A list's count is a
    // variable-length number. Nullable numbers and accounts start with a 0 or 1 byte instead.
    return {
        Case("varuint 0", uint64_t{0}, {0x00}),
        Case("varuint 240", uint64_t{240}, {0xF0}),
        Case("varuint 241", uint64_t{241}, {0xF1, 0x01}),
        Case("varuint 2287", uint64_t{2287}, {0xF8, 0xFF}),
        Case("varuint 2288", uint64_t{2288}, {0xF9, 0x00, 0x00}),
        Case("varuint 67823", uint64_t{67823}, {0xF9, 0xFF, 0xFF}),
        Case("varuint 67824", uint64_t{67824}, {0xFA, 0xF0, 0x08, 0x01}),
        Case("varuint 2^24 - 1", uint64_t{0xFFFFFF}, {0xFA, 0xFF, 0xFF, 0xFF}),
        Case("varuint 16777216", uint64_t{16777216}, {0xFB, 0x00, 0x00, 0x00, 0x01}),
        Case("varuint 2^32", uint64_t{1} << 32, {0xFC, 0, 0, 0, 0, 1}),
        Case("varuint 2^56", uint64_t{1} << 56, {0xFF, 0, 0, 0, 0, 0, 0, 0, 1}),
        Case("uint 2^32 - 1", uint32_t{0xFFFFFFFF}, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF}),
        Case("int -1", int32_t{-1}, {0x01}),
        Case("int 1", int32_t{1}, {0x02}),
        Case("int -2", int32_t{-2}, {0x03}),
        Case("int 100", int32_t{100}, {0xC8}),
        Case("int 300", int32_t{300}, {0xF2, 0x68}),
        Case("int min", std::numeric_limits<int32_t>::min(), {0xFB, 0xFF, 0xFF, 0xFF, 0xFF}),
        Case("long max takes nine bytes", kLongMax,
             {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        Case("long min takes nine bytes", kLongMin,
             {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        Case("bool true", true, {0x01}),
        Case("bool false", false, {0x00}),
        Case("uint16 little-endian", uint16_t{0xB5C6}, {0xC6, 0xB5}),
        Case("float 1", 1.0f, {0x00, 0x00, 0x80, 0x3F}),
        Case("double -2", -2.0, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}),
        Case("vector3", engine::Vector3{1, 0, -2}, {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}),
        Case("string abc", std::string("abc"), {0x04, 0x00, 0x61, 0x62, 0x63}),
        Case("empty string", std::string(), {0x01, 0x00}),
        Case("no string", std::optional<std::string>(), {0x00, 0x00}),
        Case("present empty string", std::optional<std::string>(""), {0x01, 0x00}),
        Case("string in UTF-8", std::string("\xE6\xB5\x8B"), {0x04, 0x00, 0xE6, 0xB5, 0x8B}),
        Case("empty list", std::vector<int32_t>{}, {0x01}),
        Case("no list", std::optional<std::vector<int32_t>>(), {0x00}),
        Case("list of ints", std::vector<int32_t>{-1, 300}, {0x03, 0x01, 0xF2, 0x68}),
        Case("byte array", Bytes{7, 8}, {0x03, 0x07, 0x08}),
        Case("nullable int none", std::optional<int32_t>(), {0x00}),
        Case("nullable int 1", std::optional<int32_t>(1), {0x01, 0x02}),
        AccountCase("none account", std::nullopt, {0x00}),
        AccountCase("account of empty strings", UserAccount{},
                    {0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00}),
        AccountCase("account", UserAccount{"a", "7", ""},
                    {0x01, 0x02, 0x00, 'a', 0x02, 0x00, '7', 0x01, 0x00}),
    };
}

// Reading starts from the listed bytes and not from what was just written, so a mistake shared by
// writer and reader can't cancel itself out.
TEST(RecordExamples, WriteTheirBytesAndReadBack) {
    for (const Example& e : Examples()) {
        SCOPED_TRACE(e.name);
        auto bytes = e.encode();
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, e.bytes);
        EXPECT_TRUE(e.decodesBack(e.bytes));
    }
}

// Tries each length from zero to one byte short of the whole. The empty string's 0x01 0x00, for
// example, is cut to no bytes and to one. Sizes and first bytes say how much must follow, so a cut
// form can't pass for the full value.
TEST(RecordExamples, EveryCutShortFormIsRefused) {
    for (const Example& e : Examples()) {
        for (size_t n = 0; n < e.bytes.size(); ++n) {
            SCOPED_TRACE(e.name + " cut to " + std::to_string(n) + " bytes");
            EXPECT_FALSE(e.decodesBack(Bytes(e.bytes.begin(), e.bytes.begin() + n)));
        }
    }
}

// The first 0x03 is the count of two plus one. The present account is 0x01 and three one-letter
// strings of three bytes each; the missing one is the final 0x00. It still counts as an entry, so
// positions in the list don't shift.
TEST(RecordExamples, ListOfAccountsKeepsMissingEntries) {
    std::vector<std::optional<UserAccount>> list{UserAccount{"n", "1", "p"}, std::nullopt};
    auto bytes = Encode(list);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (Bytes{0x03, 0x01, 0x02, 0x00, 'n', 0x02, 0x00, '1', 0x02, 0x00, 'p', 0x00}));
    auto back = Decode<std::vector<std::optional<UserAccount>>>(*bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    // Compared field by field, since account equality would look at the id alone.
    EXPECT_TRUE(SameAccount((*back)[0], list[0]));
    EXPECT_FALSE((*back)[1].has_value());
}

}  // namespace
