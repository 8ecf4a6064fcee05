// SPDX-License-Identifier: MIT
// The chat line's wire form, its time stamp and the server's text check.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/RecordReader.h"
#include "engine/net/RecordWriter.h"
#include "src/multiplayer/ChatManager.h"
#include "src/multiplayer/ChatMessage.h"

using namespace Velmara3D::Multiplayer::TextChat;
using namespace std::chrono;

// Checks three pure pieces of the chat: the conversion between clock time and stamp, the reading
// and writing of a message record, and the verdict on a line's text. No network or runtime is
// involved; each test feeds a table of cases to the functions and compares results. The stamp and
// the record are also taken back through the reverse function, so both directions must agree.
TEST(ChatTimeStamp, SetsTheLocalFlagAndCountsUtcTicksSinceYearOne) {
    struct Case {
        const char* name;
        int64_t unixSeconds;
        int64_t ticks;  // 100 ns since 0001-01-01
    };
    const Case cases[] = {
        {"unix epoch", 0, 621'355'968'000'000'000},
        {"2024-02-29 12:00:00", 1'709'208'000, 638'448'048'000'000'000},
        {"year 2100", 4'102'444'800, 662'380'416'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t stamp = ChatTimeStamp(system_clock::time_point(seconds(c.unixSeconds)));
        // The flag sits in the sign bit, so the stamp is negative as int64_t. The bit tests are
        // done on the unsigned value.
        const auto bits = static_cast<uint64_t>(stamp);
        EXPECT_NE(bits & (uint64_t{1} << 63), 0u) << "local-time flag";
        EXPECT_EQ(bits & (uint64_t{1} << 62), 0u);
        // The ticks are the epoch's offset plus ten million per second: 621'355'968'000'000'000 +
        // 1'709'208'000 × 10'000'000 = 638'448'048'000'000'000 for the 2024 case.
        EXPECT_EQ(static_cast<int64_t>(bits & kTicksMask), c.ticks);
        auto back = ChatTimeOf(stamp);
        ASSERT_TRUE(back);
        EXPECT_EQ(duration_cast<seconds>(back->time_since_epoch()).count(), c.unixSeconds);
    }
    EXPECT_FALSE(ChatTimeOf(0)) << "a local line has no time";
    EXPECT_EQ(ChatLocalClockText(0), "");
}

TEST(ChatMessageWire, RoundTripsEveryFieldAndRefusesEveryTruncation) {
    const ChatMessage cases[] = {
        {},
        {true, 0, "[cmd]settime 6 30 0", ""},
        {false, ChatTimeStamp(system_clock::now()), "hello, room 你好", "42"},
    };
    for (const ChatMessage& m : cases) {
        SCOPED_TRACE(m.message);
        engine::net::RecordWriter w;
        engine::net::WriteFields(w, m);
        std::vector<uint8_t> bytes = w.Take();
        ASSERT_EQ(bytes[0], 1) << "presence byte first";
        {
            engine::net::RecordReader r(bytes);
            ChatMessage back;
            ASSERT_TRUE(engine::net::ReadFields(r, back));
            // Reading must consume exactly what was written, since leftover bytes would be taken
            // for the start of whatever follows in a stream.
            EXPECT_TRUE(r.AtEnd());
            EXPECT_EQ(back, m);
        }
        // Cuts run from no bytes at all to one byte short of the whole, so the complete record is
        // never among them. Each part is a separate vector, so its end is the end the reader sees.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            engine::net::RecordReader r(part);
            ChatMessage back;
            EXPECT_FALSE(engine::net::ReadFields(r, back)) << "cut at " << cut;
        }
    }
}

// A line of text and the fault expected for it, None meaning that the line is accepted.
struct TextCase {
    const char* name;
    std::string text;
    ChatTextFault fault;
};

class ChatText : public ::testing::TestWithParam<TextCase> {};

// The limit counts UTF-16 units, not bytes or visible characters, so the three measures are kept
// apart by the cases below.
TEST_P(ChatText, IsJudgedByItsUtf16Length) { EXPECT_EQ(CheckChatText(GetParam().text), GetParam().fault); }

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// 256 Chinese characters take 768 bytes in UTF-8 but 256 units, and pass. An emoji takes two
// units, so 128 of them make exactly 256 and 129 make 258. The broken case ends in a lead byte
// whose continuation byte is missing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ChatText,
    ::testing::Values(TextCase{"Empty", "", ChatTextFault::Empty},
                      TextCase{"SpacesAndLineBreaks", " \r\n\t ", ChatTextFault::Empty},
                      TextCase{"OneLetter", "a", ChatTextFault::None},
                      TextCase{"Ascii256", std::string(256, 'a'), ChatTextFault::None},
                      TextCase{"Ascii257", std::string(257, 'a'), ChatTextFault::TooLong},
                      TextCase{"Chinese256", Repeat("你", 256), ChatTextFault::None},
                      TextCase{"Chinese257", Repeat("你", 257), ChatTextFault::TooLong},
                      TextCase{"Emoji128CountTwiceEach", Repeat("\xF0\x9F\x98\x80", 128), ChatTextFault::None},
                      TextCase{"Emoji129", Repeat("\xF0\x9F\x98\x80", 129), ChatTextFault::TooLong},
                      TextCase{"BrokenUtf8", "ab\xC3", ChatTextFault::NotUtf8}),
    [](const auto& info) { return std::string(info.param.name); });
