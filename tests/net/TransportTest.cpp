// SPDX-License-Identifier: MIT
// The transport contract, run against ENet on loopback and the in-memory
// transport alike: connect, packets on both channels, disconnects seen by both
// sides, port 0, a taken port, a full server.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/EnetTransport.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/net/Transport.h"

namespace {

using namespace engine::net;
using Bytes = std::vector<uint8_t>;

// One transport and every event it has yielded.
struct Peer {
    std::unique_ptr<Transport> transport;
    std::vector<TransportEvent> events;

    size_t Count(TransportEventType type) const {
        size_t n = 0;
        // The comparison yields 0 or 1, so adding it counts the matches.
        for (const auto& e : events) n += e.type == type;
        return n;
    }
    // Gives the id of the earliest Connected event, even if that connection has closed since;
    // kNoConnection when none has been polled yet.
    ConnectionId FirstConnected() const {
        for (const auto& e : events)
            if (e.type == TransportEventType::Connected) return e.connection;
        return kNoConnection;
    }
    // Copies the payloads of one channel in the order they were polled, so a test can check order
    // within a channel without assuming one between channels.
    std::vector<Bytes> Received(Channel channel) const {
        std::vector<Bytes> out;
        for (const auto& e : events)
            if (e.type == TransportEventType::Data && e.channel == channel) out.push_back(e.data);
        return out;
    }
};

struct Kind {
    std::string name;
    std::function<std::unique_ptr<Transport>()> make;
    bool sockets;  // real sockets: events take wall time to arrive
};

// GoogleTest finds this by overload and uses it to print the parameter in its messages, instead of
// falling back to the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class TransportContract : public testing::TestWithParam<Kind> {
  protected:
    Peer Make() { return Peer{GetParam().make(), {}}; }

    // Polls every peer, frame by frame, until `done` holds; false when it
    // still does not after a generous wait (sockets) or 50 frames (memory).
    bool PumpUntil(std::vector<Peer*> peers, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0;; ++frame) {
            for (Peer* p : peers) {
                TransportEvent e;
                while (p->transport->Poll(e)) p->events.push_back(std::move(e));
            }
            // Tested after all peers are polled and before the time limit, so a condition met in
            // the last round still counts as success.
            if (done()) return true;
            // What has been queued up to now is sent here and looked for in the next round's Poll.
            for (Peer* p : peers) p->transport->Flush();
            if (GetParam().sockets) {
                if (std::chrono::steady_clock::now() > deadline) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else if (frame > 50) {
                // The in-memory transport needs no wall time, so rounds are counted here instead
                // of milliseconds.
                return false;
            }
        }
    }

    // Polls every peer for a few frames, whatever arrives.
    void PumpFrames(std::vector<Peer*> peers, int frames = 20) {
        for (int frame = 0; frame < frames; ++frame) {
            for (Peer* p : peers) {
                TransportEvent e;
                while (p->transport->Poll(e)) p->events.push_back(std::move(e));
                p->transport->Flush();
            }
            // With sockets, the default 20 frames come to at least 20 ms of waiting.
            if (GetParam().sockets) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A server on port 0 and one connected client.
    void StartPair(Peer& server, Peer& client, size_t maxConnections = 4) {
        // Port 0 lets the transport choose a free port, so tests need no fixed number; the client
        // then learns it from BoundPort. The ASSERT macros work only in a function returning void,
        // hence the peers are filled in by reference.
        ASSERT_TRUE(server.transport->Listen("127.0.0.1", 0, maxConnections).ok());
        ASSERT_NE(server.transport->BoundPort(), 0);
        ASSERT_TRUE(client.transport->Connect("127.0.0.1", server.transport->BoundPort()).ok());
        // Waits for both sides, since either may see its Connected event first and tests go on to
        // use both ids. The ids are read as truth values, which relies on kNoConnection being
        // zero.
        ASSERT_TRUE(PumpUntil({&server, &client},
                              [&] { return server.FirstConnected() && client.FirstConnected(); }));
    }
};

TEST_P(TransportContract, ConnectsAndCarriesPacketsBothWaysOnBothChannels) {
    Peer server = Make(), client = Make();
    StartPair(server, client);
    const ConnectionId atServer = server.FirstConnected();
    const ConnectionId atClient = client.FirstConnected();
    // Each end names the link by its own id, so an id from one transport must not be passed to the
    // other.
    EXPECT_NE(atServer, atClient);

    // The sizes differ on purpose of coverage: c, at 3000 bytes, is longer than a usual 1,500-byte
    // Ethernet frame, the others are tiny.
    const Bytes a{1, 2, 3}, b{4}, c(3000, 7), d{9, 9};
    EXPECT_TRUE(client.transport->Send(atClient, Channel::Reliable, a));
    EXPECT_TRUE(client.transport->Send(atClient, Channel::Reliable, c));
    EXPECT_TRUE(client.transport->Send(atClient, Channel::Unreliable, b));
    EXPECT_TRUE(server.transport->Send(atServer, Channel::Reliable, d));
    EXPECT_TRUE(server.transport->Send(atServer, Channel::Unreliable, b));
    client.transport->Flush();
    server.transport->Flush();

    // All four counts are awaited together because nothing fixes which channel or direction
    // finishes first.
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        return server.Received(Channel::Reliable).size() == 2 &&
               server.Received(Channel::Unreliable).size() == 1 &&
               client.Received(Channel::Reliable).size() == 1 &&
               client.Received(Channel::Unreliable).size() == 1;
    }));
    // Compares order as well as content: a was sent before c on the reliable channel and must come
    // out before it.
    EXPECT_EQ(server.Received(Channel::Reliable), (std::vector<Bytes>{a, c}));
    EXPECT_EQ(server.Received(Channel::Unreliable), (std::vector<Bytes>{b}));
    EXPECT_EQ(client.Received(Channel::Reliable), (std::vector<Bytes>{d}));
    // Covers the Connected event too, so every event of this link carries the one id.
    for (const auto& e : server.events) EXPECT_EQ(e.connection, atServer);
}

TEST_P(TransportContract, RefusesPacketAboveTheLimitOfItsChannel) {
    Peer server = Make(), client = Make();
    StartPair(server, client);
    // One byte over the limit of each channel; the client tries one and the server the other, so
    // the check is seen on both ends.
    const Bytes bigReliable(kMaxReliablePacketBytes + 1, 1);
    const Bytes bigUnreliable(kMaxUnreliablePacketBytes + 1, 1);
    EXPECT_FALSE(client.transport->Send(client.FirstConnected(), Channel::Reliable, bigReliable));
    EXPECT_FALSE(server.transport->Send(server.FirstConnected(), Channel::Unreliable, bigUnreliable));
    // The connection is still usable.
    EXPECT_TRUE(client.transport->Send(client.FirstConnected(), Channel::Reliable, Bytes{1}));
    // Waits for exactly one packet: had the refused one been delivered as well, the count would
    // pass to 2.
    ASSERT_TRUE(PumpUntil({&server, &client},
                          [&] { return server.Received(Channel::Reliable).size() == 1; }));
}

TEST_P(TransportContract, CarriesTheLargestReliablePacketWhole) {
    Peer server = Make(), client = Make();
    StartPair(server, client);
    Bytes largest(kMaxReliablePacketBytes);
    // The first term alone repeats every 256 bytes, so the second shifts the pattern every 65,536.
    // Byte 0 is 0, while byte 65,536 is 0 + 1 = 1, and two swapped blocks of that size would be
    // noticed.
    for (size_t i = 0; i < largest.size(); ++i) largest[i] = static_cast<uint8_t>(i * 7 + (i >> 16));
    ASSERT_TRUE(server.transport->Send(server.FirstConnected(), Channel::Reliable, largest));
    server.transport->Flush();
    ASSERT_TRUE(PumpUntil({&server, &client},
                          [&] { return client.Received(Channel::Reliable).size() == 1; }));
    EXPECT_TRUE(client.Received(Channel::Reliable)[0] == largest);
}

TEST_P(TransportContract, DisconnectIsSeenOnceByBothSides) {
    Peer server = Make(), client = Make();
    StartPair(server, client);
    const ConnectionId atServer = server.FirstConnected();
    const ConnectionId atClient = client.FirstConnected();

    server.transport->Disconnect(atServer);
    // Sending fails as soon as Disconnect returns, before the Disconnected event has been polled.
    EXPECT_FALSE(server.transport->Send(atServer, Channel::Reliable, Bytes{1}));
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        return server.Count(TransportEventType::Disconnected) == 1 &&
               client.Count(TransportEventType::Disconnected) == 1;
    }));
    // The last event must be the disconnect, with nothing reported for the connection after it.
    EXPECT_EQ(server.events.back().connection, atServer);
    EXPECT_EQ(client.events.back().connection, atClient);
    // The side that was cut off may not send either, once it has polled its own Disconnected
    // event.
    EXPECT_FALSE(client.transport->Send(atClient, Channel::Reliable, Bytes{1}));

    // A second disconnect of the same id changes nothing.
    server.transport->Disconnect(atServer);
    // Gives a duplicate event time to arrive; without these frames the counts below could be read
    // too early to show one.
    PumpFrames({&server, &client});
    EXPECT_EQ(server.Count(TransportEventType::Disconnected), 1u);
    EXPECT_EQ(client.Count(TransportEventType::Disconnected), 1u);
}

TEST_P(TransportContract, ClientDisconnectReachesServer) {
    Peer server = Make(), client = Make();
    StartPair(server, client);
    client.transport->Disconnect(client.FirstConnected());
    // The side that asked for the disconnect gets an event as well, not just the one that was
    // left.
    ASSERT_TRUE(PumpUntil({&server, &client}, [&] {
        return server.Count(TransportEventType::Disconnected) == 1 &&
               client.Count(TransportEventType::Disconnected) == 1;
    }));
    EXPECT_EQ(server.events.back().connection, server.FirstConnected());
}

TEST_P(TransportContract, ShutdownOfServerDisconnectsClients) {
    Peer server = Make(), client = Make();
    StartPair(server, client);
    // Unlike Disconnect, Shutdown yields no Disconnected event on the side that calls it; only the
    // client reports one.
    server.transport->Shutdown();
    EXPECT_FALSE(server.transport->IsActive());
    // The server is still polled and flushed in this wait, so both calls have to cope with a
    // transport that is no longer active.
    ASSERT_TRUE(PumpUntil({&server, &client},
                          [&] { return client.Count(TransportEventType::Disconnected) == 1; }));
    EXPECT_EQ(server.Count(TransportEventType::Disconnected), 0u);
}

TEST_P(TransportContract, ReportsTakenPortAsPortInUse) {
    Peer first = Make(), second = Make();
    ASSERT_TRUE(first.transport->Listen("127.0.0.1", 0, 1).ok());
    // In memory the two can clash only because both transports are made on the one shared network.
    StartResult r = second.transport->Listen("127.0.0.1", first.transport->BoundPort(), 1);
    EXPECT_EQ(r.error, StartError::PortInUse) << r.detail;
    // A failed Listen must leave the transport unstarted, or the retry below would end in
    // AlreadyStarted.
    EXPECT_FALSE(second.transport->IsActive());

    // Once freed, the port can be taken again.
    const uint16_t port = first.transport->BoundPort();
    first.transport->Shutdown();
    EXPECT_TRUE(second.transport->Listen("127.0.0.1", port, 1).ok());
    EXPECT_EQ(second.transport->BoundPort(), port);
}

TEST_P(TransportContract, RefusesSecondStartAndUnknownConnections) {
    Peer server = Make();
    ASSERT_TRUE(server.transport->Listen("", 0, 1).ok());
    EXPECT_EQ(server.transport->Listen("", 0, 1).error, StartError::AlreadyStarted);
    // Listening and connecting exclude each other: one transport takes one start, of either sort,
    // until it is shut down.
    EXPECT_EQ(server.transport->Connect("127.0.0.1", 1).error, StartError::AlreadyStarted);
    // No event has handed out this id. Send reports failure, Disconnect does nothing, and the Poll
    // below shows that neither queued an event.
    EXPECT_FALSE(server.transport->Send(123456, Channel::Reliable, Bytes{1}));
    server.transport->Disconnect(123456);
    TransportEvent e;
    EXPECT_FALSE(server.transport->Poll(e));
}

TEST_P(TransportContract, TurnsAwayClientBeyondMaximum) {
    Peer server = Make(), first = Make(), second = Make();
    // With a maximum of 1, the first client takes the only place.
    StartPair(server, first, 1);
    // Success here means only that the attempt has begun; the refusal comes later, as a
    // Disconnected event.
    ASSERT_TRUE(second.transport->Connect("127.0.0.1", server.transport->BoundPort()).ok());
    ASSERT_TRUE(PumpUntil({&server, &first, &second},
                          [&] { return second.Count(TransportEventType::Disconnected) == 1; }));
    // Over UDP the client may see Connected first; the server never reports it.
    PumpFrames({&server, &first, &second});
    // The one Connected event belongs to the first client, which must also stay connected while
    // the second is turned away.
    EXPECT_EQ(server.Count(TransportEventType::Connected), 1u);
    EXPECT_EQ(server.Count(TransportEventType::Disconnected), 0u);
    EXPECT_EQ(first.Count(TransportEventType::Disconnected), 0u);
}

// In-memory peers find each other only on a common network, so all of them get this one. It is
// created on first use and kept for the whole run, shared by every in-memory test.
std::shared_ptr<InMemoryNetwork> SharedNetwork() {
    static auto network = InMemoryNetwork::Create();
    return network;
}

// Runs each contract test once per transport. GoogleTest puts the name into the test's own name,
// so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Transports, TransportContract,
    testing::Values(Kind{"InMemory",
                         [] { return std::make_unique<InMemoryTransport>(SharedNetwork()); },
                         false},
                    Kind{"Enet", [] { return std::make_unique<EnetTransport>(); }, true}),
    [](const testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace

namespace {

TEST(EnetTransport, ReportsPortHeldByAnotherSocketAsPortInUse) {
    // A datagram socket, because ENet runs over UDP; a TCP socket on the same port number would
    // not clash with it.
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel picks a free port at bind.
    sin.sin_port = 0;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin), 0);
    socklen_t len = sizeof sin;
    // Overwrites sin with the address actually bound, which is the only way to learn the chosen
    // port. len goes in as the room available and comes back as the size used.
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len), 0);

    engine::net::EnetTransport transport;
    // The port is stored in network byte order and Listen takes it in host order. fd stays open
    // until after this call, since closing it would free the port.
    auto r = transport.Listen("127.0.0.1", ntohs(sin.sin_port), 4);
    EXPECT_EQ(r.error, engine::net::StartError::PortInUse) << r.detail;
    ::close(fd);
}

}  // namespace
