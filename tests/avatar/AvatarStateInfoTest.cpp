// SPDX-License-Identifier: MIT
// The avatar choice's file form and wire form.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/modes/Avatar/AvatarController.h"

namespace {

using namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization;

// Puts the avatar choice through its two stored forms and back: JSON text by way of
// SerializeStates and DeserializeStates, and record bytes by way of WriteFields and ReadFields.
// The two readers treat bad input differently: the text reader falls back to a default state and
// logs a warning, while the wire reader reports failure. Both fill a missing or short list up to
// two states. The text here is compared character by character, so key order and spacing are part
// of the format.
constexpr const char* kDefaultFile =
    R"({"avatarIndex":0,"customStates":[{"head":0,"hair":0,"top":0,"bot":0,"shoes":0,"headAccessory":0},)"
    R"({"head":0,"hair":0,"top":0,"bot":0,"shoes":0,"headAccessory":0}]})";

// Passes the pointer itself, not the state it points to, so the leading null marker is part of the
// bytes under test.
std::vector<uint8_t> Wire(const AvatarStatePtr& p) {
    engine::net::RecordWriter w;
    engine::net::WriteFields(w, p);
    return w.Take();
}

TEST(AvatarStateFile, ANewStateIsWrittenExactlyAsTheDefaultFile) {
    EXPECT_EQ(AvatarController::SerializeStates(AvatarStateInfo{}), kDefaultFile);
    AvatarStateInfo back = AvatarController::DeserializeStates(kDefaultFile);
    EXPECT_EQ(back, AvatarStateInfo{});
}

TEST(AvatarStateFile, ReadsAChoiceBackAndPadsAShortOrMissingList) {
    AvatarStateInfo s;
    s.avatarIndex = 1;
    s.customStates[1] = {1, 1, 0, 1, 1, 2};
    EXPECT_EQ(AvatarController::DeserializeStates(AvatarController::SerializeStates(s)), s);
    // One entry with only hair set covers both kinds of gap: its other fields and the whole second
    // state must take defaults.
    AvatarStateInfo one = AvatarController::DeserializeStates(R"({"avatarIndex":1,"customStates":[{"hair":1}]})");
    ASSERT_EQ(one.customStates.size(), 2u);
    EXPECT_EQ(one.customStates[0].hair, 1);
    EXPECT_EQ(one.customStates[1], CustomState{});
    EXPECT_EQ(AvatarController::DeserializeStates(R"({"avatarIndex":1})").customStates.size(), 2u);
}

TEST(AvatarStateFile, GarbageGivesTheDefaultAndTheWarning) {
    // Each text fails at another point: no input, broken syntax, an array as the root, a string
    // for a number, a number for a state, and an index too large for 32 bits.
    for (const char* text : {"", "{nope", "[1,2]", R"({"avatarIndex":"x"})", R"({"customStates":[1]})",
                             R"({"avatarIndex":99999999999})"}) {
        SCOPED_TRACE(text);
        engine::ScopedLogCapture log;
        EXPECT_EQ(AvatarController::DeserializeStates(text), AvatarStateInfo{});
        EXPECT_EQ(log.Count(kDeserializeWarning), 1);
    }
}

TEST(AvatarStateWire, TheDefaultStateHasTheseBytesAndReadsBack) {
    auto s = std::make_shared<AvatarStateInfo>();
    // 1 marks a non-null pointer, 0 is avatarIndex, and 3 is the state count plus one, which
    // leaves 0 free to mean no array. Two states of six one-byte fields then give the 12 zeros.
    std::vector<uint8_t> expected = {1, 0, 3};
    expected.resize(expected.size() + 12, 0);
    EXPECT_EQ(Wire(s), expected);
    EXPECT_EQ(Wire(nullptr), std::vector<uint8_t>{0});
    s->avatarIndex = 1;
    // Three states, one more than the padding target, show that a longer list is not cut to two.
    s->customStates = {{1, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 2}, {0, 0, 0, 0, 0, 1}};
    std::vector<uint8_t> bytes = Wire(s);
    engine::net::RecordReader r(bytes);
    AvatarStatePtr back;
    ASSERT_TRUE(engine::net::ReadFields(r, back));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *s);
}

TEST(AvatarStateWire, NoArrayOrAShortOnePadsAndACountPastTheBytesIsRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        size_t states;
    };
    const Case cases[] = {
        {"no array", {1, 2, 0}, true, 2},
        {"empty array", {1, 0, 1}, true, 2},
        {"one state", {1, 0, 2, 2, 0, 0, 0, 0, 0}, true, 2},
        {"count past the bytes left", {1, 0, 0x7f, 0, 0}, false, 0},
        {"huge count", {1, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}, false, 0},
        {"more models than allowed", [] {
             // The count byte stands for kMaxAvatarModels + 1 states, and six bytes for each
             // follow, so the refusal must come from the limit and not from running out of input.
             std::vector<uint8_t> b = {1, 0, static_cast<uint8_t>(kMaxAvatarModels + 2)};
             b.resize(b.size() + 6 * (kMaxAvatarModels + 1), 0);
             return b;
         }(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::net::RecordReader r(c.bytes);
        AvatarStatePtr back;
        EXPECT_EQ(engine::net::ReadFields(r, back) && r.Ok(), c.ok);
        if (c.ok) {
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->customStates.size(), c.states);
        }
    }
}

}  // namespace
