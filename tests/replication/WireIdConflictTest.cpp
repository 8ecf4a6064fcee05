// SPDX-License-Identifier: MIT
// Two remote calls or two messages whose texts hash to the same 16-bit id:
// the one registered first keeps the id, the second is refused with an error
// line, and what arrives under the id reaches the first.

#include <gtest/gtest.h>

#include <memory>

#include "engine/net/InMemoryTransport.h"
#include "engine/net/WireId.h"
#include "engine/replication/NetworkBehaviour.h"
#include "engine/replication/NetworkManager.h"

using namespace engine;
using namespace engine::net;

namespace {

// Both signatures hash to the wire id 0xE560.
constexpr std::string_view kFirstCall = "System.Void Twins::Call988(System.Int32)";
constexpr std::string_view kSecondCall = "System.Void Twins::Call1084(System.Int32)";

class Twins : public NetworkBehaviour {
public:
    static inline const RemoteCall<int32_t> kFirst{kFirstCall, CallKind::Command, false};
    static inline const RemoteCall<int32_t> kSecond{kSecondCall, CallKind::Command, false};
    Twins() {
        // The order decides the outcome: kFirst takes the shared id and kSecond is refused.
        // Swapping these two lines would reverse what the test expects.
        RegisterCall(kFirst, &Twins::First);
        RegisterCall(kSecond, &Twins::Second);
    }
    // One vector per handler, so a test can tell which of the two ran and not merely that a value
    // arrived.
    std::vector<int32_t> first, second;
    using NetworkBehaviour::SendCommand;

private:
    void First(int32_t v) { first.push_back(v); }
    void Second(int32_t v) { second.push_back(v); }
};

// Both type names hash to the message id 0x7619.
struct FirstTwinMessage {
    static constexpr std::string_view kTypeName = "Demo.Twin213Message";
    int32_t value = 0;
};
// Has the same single field as the first message, so a payload sent to the wrong handler would
// still decode; only the vector it lands in shows the mistake.
struct SecondTwinMessage {
    static constexpr std::string_view kTypeName = "Demo.Twin225Message";
    int32_t value = 0;
};

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that namespace is closed
// above and reopened below. It also has to come before the first use of the message type.
template <>
struct engine::net::Serializer<FirstTwinMessage> {
    static void Write(RecordWriter& w, const FirstTwinMessage& m) { WriteFields(w, m.value); }
    // Read must name the same fields in the same order as Write, since the bytes carry no field
    // names here.
    static bool Read(RecordReader& r, FirstTwinMessage& m) { return ReadFields(r, m.value); }
};
template <>
struct engine::net::Serializer<SecondTwinMessage> {
    static void Write(RecordWriter& w, const SecondTwinMessage& m) { WriteFields(w, m.value); }
    static bool Read(RecordReader& r, SecondTwinMessage& m) { return ReadFields(r, m.value); }
};

namespace {

struct Peer {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    NetworkManager* manager = nullptr;
    explicit Peer(std::shared_ptr<InMemoryNetwork> net) {
        rt->RegisterTemplate("twins", [](Object& o) {
            o.AddComponent<NetworkIdentity>();
            o.AddComponent<Twins>();
        });
        manager = rt->CreateObject("NetworkManager")->AddComponent<NetworkManager>();
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "twins";
        manager->RegisterSpawnable("twins");
        manager->networkAddress = "server";
        manager->networkPort = 7777;
    }
    // One client means one player in each runtime, so the first match is enough. Returns null
    // while nothing has spawned.
    Twins* Player() const {
        auto all = rt->FindObjectsOfType<Twins>();
        return all.empty() ? nullptr : all[0];
    }
};

struct WireIdConflict : ::testing::Test {
    // Declared before the peers because their initializers use it; members are built in this
    // order.
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    Peer server{net};
    Peer client{net};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            server.rt->Step(1.0 / 60);
            client.rt->Step(1.0 / 60);
        }
    }
};

TEST_F(WireIdConflict, SecondCallWithTheIdOfAnotherIsRefusedAndTheFirstKeepsIt) {
    // Without a real collision the rest of the test would prove nothing, so it stops here if the
    // ids differ.
    ASSERT_EQ(CallWireId(kFirstCall), CallWireId(kSecondCall));
    // Opened before the players spawn, because each Twins registers its calls in its constructor
    // and the refusal is logged then.
    ScopedLogCapture logs;
    ASSERT_TRUE(server.manager->StartServer().ok());
    ASSERT_TRUE(client.manager->StartClient().ok());
    Frames(6);
    Twins* mine = client.Player();
    Twins* onServer = server.Player();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(onServer, nullptr);
    // At least one, not an exact number, because server and client each build their own Twins.
    EXPECT_GE(logs.Count("Remote call \"System.Void Twins::Call1084(System.Int32)\" has the wire id "
                         "0xE560 of \"System.Void Twins::Call988(System.Int32)\""),
              1);

    // Both go out under 0xE560; the server runs the first call's handler for each.
    EXPECT_TRUE(mine->SendCommand(Twins::kFirst, 1));
    // Sending still succeeds for the refused call, since the sender only puts the shared id and
    // the value on the wire. Value 2 therefore ends up in first beside 1.
    EXPECT_TRUE(mine->SendCommand(Twins::kSecond, 2));
    Frames(3);
    EXPECT_EQ(onServer->first, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(onServer->second.empty());
}

TEST_F(WireIdConflict, SecondMessageWithTheIdOfAnotherIsRefusedAndTheFirstKeepsIt) {
    ASSERT_EQ(MessageIdOf<FirstTwinMessage>(), MessageIdOf<SecondTwinMessage>());
    ASSERT_TRUE(server.manager->StartServer().ok());
    ASSERT_TRUE(client.manager->StartClient().ok());
    std::vector<int32_t> first, second;
    // The handler is added on the running server, and its success is what makes the next
    // registration a conflict.
    EXPECT_TRUE(server.manager->RegisterServerHandler<FirstTwinMessage>(
        [&](NetworkConnection&, const FirstTwinMessage& m) { first.push_back(m.value); }));
    {
        ScopedLogCapture logs;
        EXPECT_FALSE(server.manager->RegisterServerHandler<SecondTwinMessage>(
            [&](NetworkConnection&, const SecondTwinMessage& m) { second.push_back(m.value); }));
        EXPECT_TRUE(logs.Contains("Message \"Demo.Twin225Message\" has the wire id 0x7619 of "
                                  "\"Demo.Twin213Message\" and is not registered."));
    }
    // Taking away the refused one leaves the first in place.
    server.manager->UnregisterServerHandler<SecondTwinMessage>();
    Frames(6);
    // Confirms the connection first, so that a failed send below cannot be blamed on a client that
    // never connected.
    ASSERT_TRUE(client.manager->isClientConnected());
    EXPECT_TRUE(client.manager->SendToServer(FirstTwinMessage{7}));
    Frames(3);
    // The 7 arrives once, which shows that neither the refused registration nor its removal
    // disturbed the first handler.
    EXPECT_EQ(first, (std::vector<int32_t>{7}));
    EXPECT_TRUE(second.empty());
}

}  // namespace
