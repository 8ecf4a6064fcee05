// SPDX-License-Identifier: MIT
// The layer's messages: framing with the id, round trips, and refusal of
// packets that are cut short or carry bytes after the record.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/Protocol.h"
#include "src/accounts/UserAccount.h"

namespace {

using namespace engine::net;
using Bytes = std::vector<uint8_t>;
using Velmara3D::AccountManagement::UserAccount;

// The handshake request laid out as the protocol header documents it; the
// application's authenticator defines the real one.
struct AuthRequest {
    // Borrows the layer's own type name for the request, so the packet is framed as that message:
    // the expected bytes below start with 0xFF 0xDE.
    static constexpr std::string_view kTypeName = kAuthRequestTypeName;
    // None is written as a single 0x00. A present account is 0x01 followed by its three strings.
    std::optional<UserAccount> AuthUsername;
    std::string ClientVersion;
};

}  // namespace

// The specialization belongs to engine::net, so the unnamed namespace closes around it. It must
// also stand before the first EncodeMessage of an AuthRequest.
template <>
struct engine::net::Serializer<AuthRequest> {
    // Write and Read must name the same fields in the same order, as the bytes carry no field
    // names.
    static void Write(RecordWriter& w, const AuthRequest& m) {
        WriteFields(w, m.AuthUsername, m.ClientVersion);
    }
    static bool Read(RecordReader& r, AuthRequest& m) {
        return ReadFields(r, m.AuthUsername, m.ClientVersion);
    }
};

namespace {

// After the two id bytes, 0x00 is the missing account and 0x04 0x00 the version's length plus one,
// low byte first, for the three characters of "1.2".
TEST(Protocol, HandshakeRequestIsIdThenAccountThenVersion) {
    auto visitor = EncodeMessage(AuthRequest{std::nullopt, "1.2"});
    ASSERT_TRUE(visitor.has_value());
    EXPECT_EQ(*visitor, (Bytes{0xFF, 0xDE, 0x00, 0x04, 0x00, '1', '.', '2'}));

    auto signedIn = EncodeMessage(AuthRequest{UserAccount{"", "", ""}, ""});
    ASSERT_TRUE(signedIn.has_value());
    // 0x01 marks the account as present. The four pairs 0x01 0x00 are empty strings: three in the
    // account, then the version.
    EXPECT_EQ(*signedIn, (Bytes{0xFF, 0xDE, 0x01, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00}));
    // Despite its name, DecodeMessageBody takes the whole packet with the id in front.
    auto back = DecodeMessageBody<AuthRequest>(*signedIn);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->AuthUsername.has_value());
}

// Checks one message three ways: it comes back equal, one extra byte is refused, and so are its
// cut forms. It returns void because the ASSERT macros need that, and M must have operator==.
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

    // Lengths 0 and 1 cut into the id itself, longer ones into the record.
    for (size_t n = 0; n < packet->size(); ++n) {
        if (n >= 2 && MinWireSize<M>() == 0) continue;  // an empty record is whole at 2 bytes
        EXPECT_FALSE(DecodeMessageBody<M>(Bytes(packet->begin(), packet->begin() + n)))
            << "cut to " << n;
    }
}

// The spawn message is filled in field by field, so that one lost on the way would come back as
// its default and fail the comparison.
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

// For netId 300, 300 - 240 = 60 gives 0xF1 0x3C. The payload is its count plus one, 0x02, then the
// byte 0xC8.
TEST(Protocol, CallMessageLaysOutItsFieldsInOrder) {
    auto packet = EncodeMessage(CallMessage{300, 1, 0xB5C6, {0xC8}});
    ASSERT_TRUE(packet.has_value());
    // The id is asked for, not spelled out, so this test pins its byte order and not its value.
    const uint16_t id = MessageIdOf<CallMessage>();
    EXPECT_EQ(*packet, (Bytes{static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8), 0xF1,
                              0x3C,        // netId 300
                              0x01,        // component index
                              0xC6, 0xB5,  // call id
                              0x02, 0xC8}));
}

// Two bytes are enough for an id even with no record behind them. The low byte comes first.
TEST(Protocol, PeekRefusesPacketShorterThanAnId) {
    EXPECT_FALSE(PeekMessageId(Bytes{0x01}));
    EXPECT_EQ(PeekMessageId(Bytes{0xC6, 0xB5}), 0xB5C6);
}

}  // namespace
