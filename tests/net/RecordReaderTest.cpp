// SPDX-License-Identifier: MIT
// The reader's guards: what it refuses, that a refusal sticks, and that a
// count is weighed against the bytes left before anything is allocated.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/RecordLimits.h"
#include "engine/net/RecordReader.h"
#include "engine/net/Serializer.h"
#include "engine/net/TransportEvent.h"
#include "src/accounts/UserAccount.h"

namespace {

using engine::net::RecordError;
using engine::net::RecordReader;
using Bytes = std::vector<uint8_t>;

// An element type that counts how many instances were ever constructed.
struct Counted {
    // Shared by all instances, so a test must set it to zero before it reads.
    static inline int constructed = 0;
    // Counts default construction only, which is what growing a vector to an announced size would
    // do. Copies are not counted.
    Counted() { ++constructed; }
    uint8_t v = 0;
};

}  // namespace

template <>
struct engine::net::Serializer<Counted> {
    static void Write(RecordWriter& w, const Counted& c) { w.WriteByte(c.v); }
    // On a failed read c keeps its old value and the error stays with the reader.
    static bool Read(RecordReader& r, Counted& c) {
        auto v = r.ReadByte();
        if (v) c.v = *v;
        return v.has_value();
    }
};

namespace {

// After 0xFB come four little-endian bytes: 0x01000000 is 16,777,216, and a stored count is one
// more than the real one.
TEST(RecordReader, RefusesCountLargerThanBytesLeftBeforeAllocating) {
    // 16,777,215 elements announced, 3 bytes present.
    Bytes bytes{0xFB, 0x00, 0x00, 0x00, 0x01, 1, 2, 3};
    // The counter outlives single tests, so it starts from zero here.
    Counted::constructed = 0;
    RecordReader r(bytes);
    std::vector<Counted> out;
    EXPECT_FALSE(engine::net::Serializer<std::vector<Counted>>::Read(r, out));
    EXPECT_EQ(r.Error(), RecordError::CountTooLarge);
    // Zero shows that the list was refused on its count alone, with no element made first.
    EXPECT_EQ(Counted::constructed, 0);
}

// 0x03 announces two elements. Weighed at one byte each they would pass, but a float takes four.
// The error is therefore CountTooLarge at once, not EndOfData in the middle of the second float.
TEST(RecordReader, WeighsCountByTheSmallestElement) {
    // Two floats need 8 bytes; 7 are there.
    Bytes bytes{0x03, 0, 0, 0, 0, 0, 0, 0};
    RecordReader r(bytes);
    std::vector<float> out;
    EXPECT_FALSE(engine::net::Serializer<std::vector<float>>::Read(r, out));
    EXPECT_EQ(r.Error(), RecordError::CountTooLarge);
}

// The limit itself is allowed and one more is not.
TEST(RecordReader, RefusesCountAboveLimitEvenWhenBytesAreThere) {
    const uint64_t limit = engine::net::kMaxCollectionCount;
    for (uint64_t count : {limit, limit + 1}) {
        SCOPED_TRACE(count);
        engine::net::RecordWriter w;
        // Written as a bare number, with the one added that a stored count carries.
        w.WriteVarUInt(count + 1);
        Bytes bytes = w.Take();
        // Appends as many zero bytes as were announced, so a shortage of data can't be the reason
        // for the refusal.
        bytes.resize(bytes.size() + count, 0);
        RecordReader r(bytes);
        auto got = r.ReadBytes();
        if (count == limit) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(got->size(), limit);
        } else {
            EXPECT_FALSE(got.has_value());
            EXPECT_EQ(r.Error(), RecordError::CountTooLarge);
        }
    }
}

// 0xFFFF stands for 65,534 bytes, with two present. Strings report this as EndOfData, where lists
// report CountTooLarge.
TEST(RecordReader, RefusesStringLongerThanBytesLeft) {
    Bytes bytes{0xFF, 0xFF, 'a', 'b'};
    RecordReader r(bytes);
    EXPECT_FALSE(r.ReadString());
    EXPECT_EQ(r.Error(), RecordError::EndOfData);
}

// 0xF9 needs two more bytes and finds one. After the failure Remaining is 0 although that byte was
// never used, so a loop that runs while bytes remain ends too. Later reads fail and leave the
// first error in place.
TEST(RecordReader, StaysFailedAfterTheFirstError) {
    Bytes bytes{0xF9, 0x00};  // a three-byte number cut short, then nothing
    RecordReader r(bytes);
    EXPECT_FALSE(r.ReadVarUInt());
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_FALSE(r.ReadByte());
    EXPECT_EQ(r.Error(), RecordError::EndOfData);
}

// 0xFC is followed by five little-endian bytes, here 2^32, one above the largest 32-bit unsigned
// number. Each type gets a reader of its own because a failed one stays failed.
TEST(RecordReader, RefusesNumbersTooLargeForTheirType) {
    const Bytes twoTo32{0xFC, 0, 0, 0, 0, 1};
    RecordReader asUInt(twoTo32);
    EXPECT_FALSE(asUInt.ReadUInt());
    EXPECT_EQ(asUInt.Error(), RecordError::ValueOutOfRange);

    // zig-zag 2^32 is 2^31, one above the largest int.
    RecordReader asInt(twoTo32);
    EXPECT_FALSE(asInt.ReadInt());
    EXPECT_EQ(asInt.Error(), RecordError::ValueOutOfRange);

    // As a long the same bytes are valid: zig-zag maps the even number 2^32 to its half, 2^31.
    RecordReader asLong(twoTo32);
    EXPECT_EQ(asLong.ReadLong(), int64_t{1} << 31);
}

// The writer produces only 0x00 and 0x01, but the reader doesn't insist on that. Comparing with
// true also checks that a value was read at all.
TEST(RecordReader, TakesAnyNonZeroByteAsTrue) {
    Bytes bytes{0x02, 0xFF, 0x00};
    RecordReader r(bytes);
    EXPECT_EQ(r.ReadBool(), true);
    EXPECT_EQ(r.ReadBool(), true);
    EXPECT_EQ(r.ReadBool(), false);
}

// The writer would give the single byte 0x05. One number can thus arrive in several forms, so
// equal values don't imply equal bytes.
TEST(RecordReader, AcceptsLongFormsOfSmallNumbers) {
    // 5 written in the four-byte form still reads as 5.
    Bytes bytes{0xFB, 5, 0, 0, 0};
    RecordReader r(bytes);
    EXPECT_EQ(r.ReadVarUInt(), 5u);
    EXPECT_TRUE(r.AtEnd());
}

// The announced length matches the text in each case, so what gets refused is the content and not
// a lack of data.
TEST(RecordReader, RefusesTextThatIsNotUtf8) {
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"overlong slash", {0xC0, 0xAF}},  {"overlong three-byte", {0xE0, 0x80, 0xAF}},
        {"surrogate", {0xED, 0xA0, 0x80}}, {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}},
        {"cut sequence", {0xE6, 0xB5}},    {"stray continuation", {'a', 0x80}},
        {"invalid lead", {0xFF}},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Length plus one, low byte first. The high byte can stay 0 because the texts are at most
        // four bytes long.
        Bytes bytes{static_cast<uint8_t>(text.size() + 1), 0x00};
        bytes.insert(bytes.end(), text.begin(), text.end());
        RecordReader r(bytes);
        EXPECT_FALSE(r.ReadString());
        EXPECT_EQ(r.Error(), RecordError::InvalidUtf8);

        // The writer applies the same rule, so text that a reader would refuse is stopped before
        // it is sent.
        engine::net::RecordWriter w;
        w.WriteString(std::string(text.begin(), text.end()));
        EXPECT_EQ(w.Error(), RecordError::InvalidUtf8);
    }
}

// The byte 0x00 means no account. A plain UserAccount has no way to hold that, so the read fails
// instead of returning an empty account.
TEST(RecordReader, PlainAccountRefusesNoneButOptionalTakesIt) {
    using Velmara3D::AccountManagement::UserAccount;
    const Bytes none{0x00};
    RecordReader plain(none);
    UserAccount account;
    EXPECT_FALSE(engine::net::Serializer<UserAccount>::Read(plain, account));
    EXPECT_EQ(plain.Error(), RecordError::UnexpectedNone);

    auto optional = engine::net::Decode<std::optional<UserAccount>>(none);
    // The outer optional says that decoding worked, the inner one that the record was none.
    ASSERT_TRUE(optional.has_value());
    EXPECT_FALSE(optional->has_value());
}

// Unlike an account, a plain string or list takes none as its empty value. The difference between
// none and empty is lost here; keeping it needs an optional.
TEST(RecordReader, PlainStringAndListReadNoneAsEmpty) {
    const Bytes noneString{0x00, 0x00};
    EXPECT_EQ(engine::net::Decode<std::string>(noneString), std::string());
    const Bytes noneList{0x00};
    EXPECT_EQ(engine::net::Decode<std::vector<int32_t>>(noneList), std::vector<int32_t>());
}

}  // namespace

namespace {

using Velmara3D::AccountManagement::UserAccount;

// Shaped like a sticker's summary: two vectors, ints, a long and two strings.
struct Summary {
    // Members are listed here in the order they are sent, but it is WriteBody and ReadBody that
    // fix the layout.
    engine::Vector3 position, rotation;
    int32_t colorId = 0, id = 0;
    std::string uploaderId;
    int32_t likeCount = 0, commentCount = 0;
    int64_t uploadTimeStamp = 0;
    std::string title;
};

}  // namespace

// Supplies only the body of the record, as WriteBody and ReadBody; the rest comes from
// ClassRecordSerializer. The two field lists must stay in step.
template <>
struct engine::net::Serializer<Summary> : ClassRecordSerializer<Summary> {
    static void WriteBody(RecordWriter& w, const Summary& s) {
        WriteFields(w, s.position, s.rotation, s.colorId, s.id, s.uploaderId, s.likeCount,
                    s.commentCount, s.uploadTimeStamp, s.title);
    }
    static bool ReadBody(RecordReader& r, Summary& s) {
        return ReadFields(r, s.position, s.rotation, s.colorId, s.id, s.uploaderId, s.likeCount,
                          s.commentCount, s.uploadTimeStamp, s.title);
    }
};

namespace {

// A list announced with `count` elements, each a none account (one byte).
Bytes NoneAccounts(size_t count) {
    // For a count of 4 this gives 0x05 and four zero bytes. The zeros are appended behind the
    // count, whatever its length.
    engine::net::RecordWriter w;
    w.WriteCollectionCount(count);
    Bytes bytes = w.Take();
    bytes.resize(bytes.size() + count, 0);
    return bytes;
}

// Five none accounts take only five bytes on the wire and all of them are there, so the check
// against the bytes left passes. What refuses the fifth is the memory its element would take.
TEST(RecordReader, WeighsCountByTheMemoryItsElementsTake) {
    using List = std::vector<std::optional<UserAccount>>;
    // Taken from sizeof, since the size of an account differs between platforms and standard
    // libraries.
    constexpr size_t kElement = sizeof(std::optional<UserAccount>);
    // Budget for exactly four elements: four read, five are refused.
    for (size_t count : {size_t{4}, size_t{5}}) {
        SCOPED_TRACE(count);
        const Bytes bytes = NoneAccounts(count);
        RecordReader r(bytes, 4 * kElement);
        List out;
        const bool read = engine::net::Serializer<List>::Read(r, out);
        EXPECT_EQ(read, count == 4);
        EXPECT_EQ(r.Error(), count == 4 ? RecordError::None : RecordError::TooMuchMemory);
    }
}

// This reader is given no budget, so the default one applies. The 8 elements fewer leave room for
// the count in front, which takes four bytes, and keep the packet under 8 MiB.
TEST(RecordReader, RefusesPacketOfEmptyRecordsThatWouldTakeHundredsOfMegabytes) {
    // 8 MiB of none accounts cost over 800 MB as records in memory.
    const Bytes bytes = NoneAccounts(8 * 1024 * 1024 - 8);
    auto decoded = engine::net::Decode<std::vector<std::optional<UserAccount>>>(bytes);
    EXPECT_FALSE(decoded.has_value());
    RecordReader r(bytes);
    std::vector<std::optional<UserAccount>> out;
    EXPECT_FALSE(engine::net::Serializer<decltype(out)>::Read(r, out));
    EXPECT_EQ(r.Error(), RecordError::TooMuchMemory);
    // A capacity of zero shows that nothing was even reserved.
    EXPECT_EQ(out.capacity(), 0u) << "refused before allocating";
}

// With 24-byte vectors the sum is 240 + 400 + 100 = 740. At 739 the lists still fit and use 640,
// which leaves 99 for a string of 100 bytes. It fails there only because lists and string draw on
// the same budget.
TEST(RecordReader, ChargesNestedListsAndStringsToOneBudget) {
    // Ten lists of ten floats (10 x 24 + 100 x 4 bytes), then a string of 100 bytes.
    const std::vector<std::vector<float>> lists(10, std::vector<float>(10, 1.0f));
    const std::string text(100, 'x');
    engine::net::RecordWriter w;
    engine::net::WriteFields(w, lists, text);
    const Bytes bytes = w.Take();
    // The budget counts memory, not wire bytes, so the counts and lengths in front don't appear in
    // the sum.
    const size_t need = 10 * sizeof(std::vector<float>) + 100 * sizeof(float) + text.size();
    for (size_t budget : {need, need - 1}) {
        SCOPED_TRACE(budget);
        RecordReader r(bytes, budget);
        std::vector<std::vector<float>> gotLists;
        std::string gotText;
        const bool read = engine::net::ReadFields(r, gotLists, gotText);
        EXPECT_EQ(read, budget == need);
        // Nothing left over means that the charges add up to exactly this sum.
        if (read) EXPECT_EQ(r.MemoryLeft(), 0u);
        else EXPECT_EQ(r.Error(), RecordError::TooMuchMemory);
    }
}

TEST(RecordReader, TheLargestRealListFitsTheBudgetAndTheReliablePacket) {
    // Every sticker summary of a store of 100k stickers: about 10 MB, more than
    // an unreliable packet holds.
    std::vector<std::optional<Summary>> all(100000);
    // emplace makes the optional present and returns the new record, so each of the 100,000
    // entries is sent in full and not as a one-byte none.
    for (int i = 0; i < 100000; ++i) {
        Summary& s = all[i].emplace();
        s.position = {1.5f * i, 2, 3};
        s.rotation = {0, 90, 0};
        s.colorId = i % 8;
        s.id = i + 1;
        s.uploaderId = std::to_string(100000 + i);
        s.likeCount = i % 50;
        s.commentCount = i % 7;
        s.uploadTimeStamp = 1767225600 + i;
        s.title = "Sticker " + std::to_string(i) + ": meet at the north fountain after the lecture";
    }
    auto bytes = engine::net::Encode(all);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_GT(bytes->size(), engine::net::kMaxUnreliablePacketBytes);
    // Encode gives the record alone; the 2 is the message id that goes in front of it in a packet.
    EXPECT_LE(bytes->size() + 2, engine::net::kMaxReliablePacketBytes);
    // Decoded with the default memory budget, which therefore has to stay large enough for this
    // list as well as refuse the one of empty records above.
    auto back = engine::net::Decode<std::vector<std::optional<Summary>>>(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->size(), all.size());
    // The last entry comes back right only if the reader kept its place through all those before
    // it.
    EXPECT_EQ((*back)[99999]->title, all[99999]->title);
}

}  // namespace
