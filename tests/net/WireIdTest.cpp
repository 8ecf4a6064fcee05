// SPDX-License-Identifier: MIT
// Wire ids of calls and messages, and the registry that keeps them apart.

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/net/CallSignature.h"
#include "engine/net/Protocol.h"
#include "engine/net/WireId.h"
#include "engine/net/WireIdRegistry.h"

namespace {

using engine::net::CallWireId;
using engine::net::MessageWireId;
using engine::net::WireHash;
using engine::net::WireIdKind;
using engine::net::WireIdRegistry;

// Pins how a text becomes a 16-bit wire id and how the registry deals with texts whose ids clash.
// WireHash turns the text into 32 bits; CallWireId keeps the low half, so 0x8F35B5C6 gives 0xB5C6,
// while MessageWireId mixes the high half in first. The registry stores the text behind each id,
// in one table per kind. Expected ids are written as fixed numbers, so a change to the hash shows
// up here.
constexpr std::string_view kCreateMode =
    "System.Void TestModeController::ServerCreateModeObject(System.Int32)";

// Known at compile time, so an id can label a switch case.
static_assert(CallWireId(kCreateMode) == 0xB5C6);

TEST(WireId, HashesTheWorkedCallExample) {
    EXPECT_EQ(WireHash(kCreateMode), 0x8F35B5C6u);
    EXPECT_EQ(CallWireId(kCreateMode), 0xB5C6);
    EXPECT_EQ(WireHash(""), 2166136261u);
}

TEST(WireId, FoldsTheHighHalfIntoMessageIds) {
    const uint32_t h = WireHash(engine::net::kAuthRequestTypeName);
    // Folding, unlike plain cutting, lets the high bits count: a hash of 0x8F35B5C6 would fold to
    // 0xB5C6 ^ 0x8F35 = 0x3AF3.
    EXPECT_EQ(MessageWireId(engine::net::kAuthRequestTypeName), (h ^ (h >> 16)) & 0xFFFF);
    EXPECT_EQ(engine::net::kAuthRequestId, 0xDEFF);
    EXPECT_EQ(engine::net::kAuthResponseId, 0x6A7C);
}

TEST(WireId, HashesOnlyTheLowByteOfEachUtf16Unit) {
    // U+6D4B and 'K' (0x4B) share their low byte; U+00E9 is one unit 0xE9.
    EXPECT_EQ(WireHash("\xE6\xB5\x8B"), WireHash("K"));
    uint32_t latin = engine::net::kFnvOffsetBasis;
    // One round for the two UTF-8 bytes, since they decode to a single unit. The order is xor,
    // then multiply, with the product wrapping at 32 bits.
    latin = (latin ^ 0xE9) * engine::net::kFnvPrime;
    EXPECT_EQ(WireHash("\xC3\xA9"), latin);
    // U+1F600 is a surrogate pair D83D DE00: low bytes 3D and 00.
    uint32_t pair = engine::net::kFnvOffsetBasis;
    pair = (pair ^ 0x3D) * engine::net::kFnvPrime;
    // The xor with 0 changes nothing but the multiplication does, so a zero low byte may not be
    // skipped.
    pair = (pair ^ 0x00) * engine::net::kFnvPrime;
    EXPECT_EQ(WireHash("\xF0\x9F\x98\x80"), pair);
}

TEST(WireId, EveryKnownMessageAndCallHasItsOwnId) {
    WireIdRegistry registry;
    for (std::string_view name : engine::net::kLayerMessageTypeNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(registry.Register(WireIdKind::Message, name).ok);
    }
    const std::string_view calls[] = {
        kCreateMode,
        "System.Void Velmara3D.Multiplayer.TextChat.ChatManager::Server_SendMessage("
        "Velmara3D.Multiplayer.TextChat.ChatMessage)",
        "System.Void Velmara3D.Multiplayer.TextChat.ChatManager::Client_ReceiveMessage("
        "Velmara3D.Multiplayer.TextChat.ChatMessage)",
    };
    for (std::string_view call : calls) {
        SCOPED_TRACE(call);
        EXPECT_TRUE(registry.Register(WireIdKind::Call, call).ok);
    }
    // A text registered twice is accepted too, so the results above would not reveal a name listed
    // twice; the counts do.
    EXPECT_EQ(registry.Count(WireIdKind::Message), std::size(engine::net::kLayerMessageTypeNames));
    EXPECT_EQ(registry.Count(WireIdKind::Call), std::size(calls));
}

TEST(WireId, SignatureBuilderGivesTheTextsCallsAreNamedBy) {
    using namespace engine::net::type_names;
    EXPECT_EQ(engine::net::CallSignature("TestModeController", "ServerCreateModeObject", {kInt32}),
              kCreateMode);
    // Without parameters the brackets remain, empty.
    EXPECT_EQ(engine::net::CallSignature("A.B", "M"), "System.Void A.B::M()");
    // Covers the spelling of each sort of type: [] after an array's element, `1<...> for a list, /
    // before a nested type, and commas without spaces. Any difference in the text would give
    // another hash.
    EXPECT_EQ(
        engine::net::CallSignature(
            "A.B", "M", {kString, ArrayOf(kSingle), ListOf(Nested("A.S", "LikeInfo")), kBoolean}),
        "System.Void A.B::M(System.String,System.Single[],"
        "System.Collections.Generic.List`1<A.S/LikeInfo>,System.Boolean)");
}

TEST(WireIdRegistry, RefusesSecondTextWithTheSameId) {
    constexpr std::string_view a = "System.Void Demo::Call678()";
    constexpr std::string_view b = "System.Void Demo::Call1006()";
    // Checks the premise: if the hash changed and these two no longer met, the rest would not test
    // a clash.
    ASSERT_EQ(CallWireId(a), CallWireId(b));

    WireIdRegistry registry;
    EXPECT_TRUE(registry.Register(WireIdKind::Call, a).ok);
    auto second = registry.Register(WireIdKind::Call, b);
    EXPECT_FALSE(second.ok);
    // The id is filled in even when registration is refused, along with the text that holds it.
    EXPECT_EQ(second.id, 0x3D67);
    EXPECT_EQ(second.conflictingName, a);
    EXPECT_NE(second.error.find("0x3D67"), std::string::npos);
    // The first text keeps the id; the refused one does not replace it.
    EXPECT_EQ(registry.NameOf(WireIdKind::Call, 0x3D67), a);

    // Messages have their own table, so the call does not block them.
    constexpr std::string_view m1 = "Demo.Message523";
    constexpr std::string_view m2 = "Demo.Message642";
    ASSERT_EQ(MessageWireId(m1), MessageWireId(m2));
    EXPECT_TRUE(registry.Register(WireIdKind::Message, m1).ok);
    EXPECT_FALSE(registry.Register(WireIdKind::Message, m2).ok);
}

TEST(WireIdRegistry, TakesTheSameTextAgainAndFreesItOnUnregister) {
    constexpr std::string_view a = "System.Void Demo::Call678()";
    constexpr std::string_view b = "System.Void Demo::Call1006()";
    WireIdRegistry registry;
    EXPECT_TRUE(registry.Register(WireIdKind::Call, a).ok);
    EXPECT_TRUE(registry.Register(WireIdKind::Call, a).ok);
    // Both texts have the same id, so removal must compare the text; going by id alone, b would
    // remove a's entry.
    EXPECT_FALSE(registry.Unregister(WireIdKind::Call, b));
    // One call frees the id although a was registered twice: registrations are not counted.
    EXPECT_TRUE(registry.Unregister(WireIdKind::Call, a));
    EXPECT_FALSE(registry.Contains(WireIdKind::Call, CallWireId(a)));
    EXPECT_TRUE(registry.Register(WireIdKind::Call, b).ok);
}

}  // namespace
