// SPDX-License-Identifier: MIT
// The layer's messages: framing with the id, round trips, and refusal of
// packets that are cut short or carry bytes after the record.

#include <gtest/gtest.h>

#include <vector>

#include "engine/net/Protocol.h"

namespace {

using namespace engine::net;
using Bytes = std::vector<uint8_t>;

template <NetworkMessage M>
void ExpectRoundTrip(const M& message) {
    SCOPED_TRACE(M::kTypeName);
    auto packet = EncodeMessage(message);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(PeekMessageId(*packet), MessageIdOf<M>());
    auto back = DecodeMessageBody<M>(*packet);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, message);

    Bytes longer = *packet;
    longer.push_back(0);
    RecordError error = RecordError::None;
    EXPECT_FALSE(DecodeMessageBody<M>(longer, &error));
    EXPECT_EQ(error, RecordError::TrailingBytes);

    for (size_t n = 0; n < packet->size(); ++n) {
        if (n >= 2 && MinWireSize<M>() == 0) continue;  // an empty record is whole at 2 bytes
        EXPECT_FALSE(DecodeMessageBody<M>(Bytes(packet->begin(), packet->begin() + n)))
            << "cut to " << n;
    }
}

TEST(Protocol, MessagesRoundTripAndRefuseBadFraming) {
    ExpectRoundTrip(ReadyMessage{});
    ExpectRoundTrip(AddPlayerMessage{});
    SpawnMessage spawn;
    spawn.netId = 70000;
    spawn.sceneId = 0x1234567890ull;
    spawn.templateId = "Player";
    spawn.isOwner = true;
    spawn.isLocalPlayer = true;
    spawn.position = {1, 2, 3};
    spawn.rotation = {0, 0.5f, 0, 0.5f};
    spawn.scale = {2, 2, 2};
    spawn.payload = {1, 2, 3, 4};
    ExpectRoundTrip(spawn);
    ExpectRoundTrip(UnspawnMessage{42});
    ExpectRoundTrip(CallMessage{7, 2, 0xB5C6, {0xC8}});
    ExpectRoundTrip(SyncMessage{9, {1, 0}});
}

TEST(Protocol, CallMessageLaysOutItsFieldsInOrder) {
    auto packet = EncodeMessage(CallMessage{300, 1, 0xB5C6, {0xC8}});
    ASSERT_TRUE(packet.has_value());
    const uint16_t id = MessageIdOf<CallMessage>();
    EXPECT_EQ(*packet, (Bytes{static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8), 0xF1,
                              0x3C,        // netId 300
                              0x01,        // component index
                              0xC6, 0xB5,  // call id
                              0x02, 0xC8}));
}

TEST(Protocol, PeekRefusesPacketShorterThanAnId) {
    EXPECT_FALSE(PeekMessageId(Bytes{0x01}));
    EXPECT_EQ(PeekMessageId(Bytes{0xC6, 0xB5}), 0xB5C6);
}

}  // namespace
