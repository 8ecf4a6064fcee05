// SPDX-License-Identifier: MIT
// The writer's limits: the longest string, one byte more, too many elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/net/RecordLimits.h"
#include "engine/net/RecordReader.h"
#include "engine/net/RecordWriter.h"

namespace {

using engine::net::RecordError;
using engine::net::RecordWriter;

// Drives a fresh writer to each limit, then looks at its error state, its size and, for the
// longest string, its bytes. A refused write leaves an error behind, and while it stands later
// writes add nothing, so the size shows what went in before the refusal. Take clears that error as
// well as the buffer, after which the same writer works again.
TEST(RecordWriter, WritesTheLongestStringWithPrefixFFFF) {
    const std::string text(engine::net::kMaxStringBytes, 'x');  // 65,534 bytes
    RecordWriter w;
    w.WriteString(text);
    ASSERT_TRUE(w.Ok());
    ASSERT_EQ(w.Size(), text.size() + 2);
    // The prefix is one more than the byte count: 65,534 gives 0xFFFF, the highest value two bytes
    // can hold.
    EXPECT_EQ(w.Bytes()[0], 0xFF);
    EXPECT_EQ(w.Bytes()[1], 0xFF);

    engine::net::RecordReader r(w.View());
    EXPECT_EQ(r.ReadString(), text);
    EXPECT_TRUE(r.AtEnd());
}

TEST(RecordWriter, RefusesStringOfOneByteMoreAndWritesNothingAfter) {
    RecordWriter w;
    w.WriteByte(7);
    w.WriteString(std::string(engine::net::kMaxStringBytes + 1, 'x'));  // 65,535 bytes
    EXPECT_EQ(w.Error(), RecordError::StringTooLong);
    w.WriteByte(8);
    EXPECT_EQ(w.Size(), 1u);
}

TEST(RecordWriter, CountsLimitInUtf8BytesNotCharacters) {
    // 21,845 three-byte characters are 65,535 bytes.
    std::string text;
    // Each pass adds three bytes, so the text ends one byte above the limit with far fewer
    // characters than that.
    for (int i = 0; i < 21845; ++i) text += "\xE6\xB5\x8B";
    RecordWriter w;
    w.WriteString(text);
    EXPECT_EQ(w.Error(), RecordError::StringTooLong);
}

TEST(RecordWriter, RefusesCollectionAboveLimit) {
    RecordWriter atLimit;
    atLimit.WriteCollectionCount(engine::net::kMaxCollectionCount);
    EXPECT_TRUE(atLimit.Ok());

    RecordWriter above;
    above.WriteCollectionCount(engine::net::kMaxCollectionCount + 1);
    EXPECT_EQ(above.Error(), RecordError::CountTooLarge);
    EXPECT_EQ(above.Size(), 0u);
}

TEST(RecordWriter, TakeHandsOverBufferAndResets) {
    RecordWriter w;
    w.WriteString(std::string(engine::net::kMaxStringBytes + 1, 'x'));
    // Called for its reset alone: with the error still set, the byte written next would be
    // dropped.
    w.Take();
    EXPECT_TRUE(w.Ok());
    w.WriteByte(1);
    EXPECT_EQ(w.Take(), std::vector<uint8_t>{1});
}

}  // namespace
