// SPDX-License-Identifier: MIT
// What only the in-process transports promise: delivery in the next frame, the
// host's local connection, and ends that go away at once.

#include <gtest/gtest.h>

#include <vector>

#include "engine/net/InMemoryTransport.h"
#include "engine/net/LocalConnection.h"

namespace {

using namespace engine::net;
using Bytes = std::vector<uint8_t>;

// Takes events until Poll returns false, so one call stands for one end's polling round. It does
// not flush: a test that sends calls Flush itself, and that lets it check what has arrived before
// and after.
std::vector<TransportEvent> Drain(Transport& t) {
    std::vector<TransportEvent> out;
    // One event object serves the whole loop. It is moved from after each Poll, so the next Poll
    // has to fill it anew.
    TransportEvent e;
    while (t.Poll(e)) out.push_back(std::move(e));
    return out;
}

// Server polls, then client polls, then both flush: one frame of a host.
struct HostFrames : testing::Test {
    // Each test gets its own pair of ends, so events left undrained by one test can't reach
    // another.
    LocalConnection local = CreateLocalConnection();
    // The two ends name the same connection by their own ids. Calls on local.server take atServer
    // and calls on local.client take atClient.
    ConnectionId atServer = kNoConnection, atClient = kNoConnection;

    // The polling order matters: the server's first round finds nothing, the client's round yields
    // its one event, and only the server's second round reports Connected. Both queues are then
    // empty, so the tests can count events exactly.
    void SetUp() override {
        // Frame 1: the client's connect goes out; frame 2: the server sees it.
        auto s1 = Drain(*local.server);
        auto c1 = Drain(*local.client);
        ASSERT_TRUE(s1.empty());
        ASSERT_EQ(c1.size(), 1u);
        atClient = c1[0].connection;
        auto s2 = Drain(*local.server);
        ASSERT_EQ(s2.size(), 1u);
        ASSERT_EQ(s2[0].type, TransportEventType::Connected);
        atServer = s2[0].connection;
    }
};

// Send returning true means the message was accepted, not delivered: it waits at the sender until
// Flush. One byte is enough to follow it.
TEST_F(HostFrames, MessageSentInOneFrameArrivesInTheNext) {
    ASSERT_TRUE(local.client->Send(atClient, Channel::Reliable, Bytes{1}));
    EXPECT_TRUE(Drain(*local.server).empty()) << "not before the sender flushes";
    local.client->Flush();
    auto got = Drain(*local.server);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, Bytes{1});
}

// A reply sent from inside the polling loop is held back like any other message. One request comes
// in, so exactly one reply goes out.
TEST_F(HostFrames, ReplySentWhileHandlingIsNotSeenInTheSameRound) {
    local.client->Send(atClient, Channel::Reliable, Bytes{1});
    local.client->Flush();
    // The server answers from inside its polling round.
    TransportEvent e;
    while (local.server->Poll(e)) local.server->Send(atServer, Channel::Reliable, Bytes{2});
    // Next frame: the reply arrives only after the server's flush.
    EXPECT_TRUE(Drain(*local.client).empty());
    local.server->Flush();
    auto got = Drain(*local.client);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data, Bytes{2});
}

// The client gets three events in the order of the calls, across both channels, with the
// disconnect last. The server also finds a Disconnected event of its own, although it closed the
// connection itself.
TEST_F(HostFrames, PacketsSentBeforeDisconnectArriveFirst) {
    local.server->Send(atServer, Channel::Reliable, Bytes{1});
    local.server->Send(atServer, Channel::Unreliable, Bytes{2});
    local.server->Disconnect(atServer);
    local.server->Flush();
    auto got = Drain(*local.client);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].data, Bytes{1});
    EXPECT_EQ(got[1].data, Bytes{2});
    EXPECT_EQ(got[2].type, TransportEventType::Disconnected);
    auto own = Drain(*local.server);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].type, TransportEventType::Disconnected);
    EXPECT_EQ(own[0].connection, atServer);
}

// No Disconnect or Flush comes before the reset: destroying the client is enough. After that Send
// on the old id returns false.
TEST_F(HostFrames, DestroyingOneEndDisconnectsTheOther) {
    local.client.reset();
    auto got = Drain(*local.server);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, TransportEventType::Disconnected);
    EXPECT_EQ(got[0].connection, atServer);
    EXPECT_FALSE(local.server->Send(atServer, Channel::Reliable, Bytes{1}));
}

// Connect returns ok although nobody listens. The failure comes later as a Disconnected event,
// after which the transport is inactive and Connect is accepted again.
TEST(InMemoryTransport, ConnectToNobodyFails) {
    auto network = InMemoryNetwork::Create();
    InMemoryTransport client(network);
    ASSERT_TRUE(client.Connect("127.0.0.1", 7777).ok());
    auto got = Drain(client);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, TransportEventType::Disconnected);
    EXPECT_FALSE(client.IsActive());
    // It may try again.
    EXPECT_TRUE(client.Connect("127.0.0.1", 7777).ok());
}

TEST(InMemoryTransport, WildcardListenerTakesThePortOnEveryAddress) {
    auto network = InMemoryNetwork::Create();
    InMemoryTransport any(network), one(network), client(network);
    ASSERT_TRUE(any.Listen("0.0.0.0", 0, 2).ok());
    EXPECT_EQ(one.Listen("10.0.0.1", any.BoundPort(), 2).error, StartError::PortInUse);
    ASSERT_TRUE(client.Connect("10.0.0.1", any.BoundPort()).ok());
    // The client polls before the listener does, as in the fixture, and has exactly one event by
    // then.
    ASSERT_EQ(Drain(client).size(), 1u);
    auto got = Drain(any);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, TransportEventType::Connected);
}

}  // namespace
