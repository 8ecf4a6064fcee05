// SPDX-License-Identifier: MIT
// ENet on loopback with 1, 10 and 100 clients in this process:
//  - RoundTrip: every client sends one 32-byte message, the server echoes it,
//    and the round ends when all echoes are back (time per round, and the
//    messages per second that makes);
//  - Rate: every client sends 100 messages at once and the round ends when
//    the server has them all (messages per second into one server).
// Everything polls on one thread without sleeping, so the figures include
// the cost of polling 101 sockets.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/net/EnetTransport.h"

namespace {

using namespace engine::net;

struct Room {
    EnetTransport server;
    std::vector<std::unique_ptr<EnetTransport>> clients;
    std::vector<ConnectionId> ids;  // client side ids, by client
    std::vector<size_t> received;   // packets a client got in this round

    explicit Room(size_t n) {
        if (!server.Listen("127.0.0.1", 0, n).ok()) return;
        size_t connected = 0, accepted = 0;
        for (size_t i = 0; i < n; ++i) {
            clients.push_back(std::make_unique<EnetTransport>());
            clients.back()->Connect("127.0.0.1", server.BoundPort());
        }
        ids.assign(n, kNoConnection);
        received.assign(n, 0);
        TransportEvent e;
        while (connected < n || accepted < n) {
            while (server.Poll(e)) accepted += e.type == TransportEventType::Connected;
            for (size_t i = 0; i < n; ++i)
                while (clients[i]->Poll(e))
                    if (e.type == TransportEventType::Connected) {
                        ids[i] = e.connection;
                        ++connected;
                    }
        }
    }

    // Server side: echo every packet, or just count them.
    size_t PumpServer(bool echo) {
        size_t n = 0;
        TransportEvent e;
        while (server.Poll(e)) {
            if (e.type != TransportEventType::Data) continue;
            ++n;
            if (echo) server.Send(e.connection, Channel::Reliable, e.data);
        }
        server.Flush();
        return n;
    }
};

void BM_EnetRoundTrip(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    Room room(n);
    const std::vector<uint8_t> message(32, 0x5A);
    TransportEvent e;
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            room.clients[i]->Send(room.ids[i], Channel::Reliable, message);
            room.clients[i]->Flush();
        }
        size_t back = 0;
        while (back < n) {
            room.PumpServer(true);
            for (size_t i = 0; i < n; ++i)
                while (room.clients[i]->Poll(e)) back += e.type == TransportEventType::Data;
        }
    }
    state.counters["messages/s"] = benchmark::Counter(
        static_cast<double>(2 * n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EnetRate(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    constexpr size_t kBurst = 100;
    Room room(n);
    const std::vector<uint8_t> message(32, 0x5A);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            for (size_t k = 0; k < kBurst; ++k)
                room.clients[i]->Send(room.ids[i], Channel::Reliable, message);
            room.clients[i]->Flush();
        }
        size_t got = 0;
        TransportEvent e;
        while (got < n * kBurst) {
            got += room.PumpServer(false);
            for (auto& c : room.clients)  // let the clients see acknowledgements
                while (c->Poll(e)) {
                }
        }
    }
    state.counters["messages/s"] = benchmark::Counter(
        static_cast<double>(n * kBurst), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_EnetRoundTrip)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnetRate)->Arg(1)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
