// SPDX-License-Identifier: MIT
// The connect road: its start, the roles it starts, its refusals before it
// starts, the port search, the return after a lost connection, the stop of a
// sign-out, and two roads asked for back to back.

#include <algorithm>

#include "src/accounts/SignOutHooks.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "tests/connectroad/ConnectRoadFixture.h"

namespace connectroad_test {
namespace {

// Drives the player's MultiplayerManager through whole roads and checks what each one leaves
// behind: network mode, running server and client, status ids, message boxes, log lines and game
// starts. Tests typically add a player, let frames run until the road ends, ask for another road
// and compare again. The counters and the log capture in the fixture run on through a test, so
// expected numbers include the start-up road. Every case runs once per wire, and only the
// in-memory one has fully predictable ports.
class ConnectRoad : public ConnectRoadFixture {
  protected:
    // A port for the player's automatic host: fixed on the in-memory network,
    // one the system just handed out on loopback.
    uint16_t FreePort() const {
        if (wire() == Wire::InMemory) return 7777;
        // The number is copied into the return value before the destructor closes the socket, so
        // the caller gets a port that has just been released.
        HeldUdpPort p;
        return p.port();
    }
    bool Has(const std::vector<std::string>& v, const std::string& s) const {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // Runs the player's first road to its end.
    Peer& StartedPlayer() {
        // Tests that begin here already have one started road behind them, and their later counts
        // build on it.
        Peer& p = AddPlayer(FreePort());
        UntilRoadEnds();
        EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
        return p;
    }
};

TEST_P(ConnectRoad, StartsASinglePlayerHostAtStartAndAnswersTheModeHook) {
    Peer& p = AddPlayer(FreePort());
    // Asked before any frame has run: the road starts at the first frame, so the hook still has to
    // answer Disconnected.
    EXPECT_EQ(UI::Hooks::NetworkMode().CurrentNetworkMode(), NetworkMode::Disconnected);
    UntilRoadEnds();
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
    EXPECT_EQ(UI::Hooks::NetworkMode().CurrentNetworkMode(), NetworkMode::SinglePlayerHost);
    EXPECT_FALSE(UI::Hooks::NetworkMode().InMultiplayerMode());
    EXPECT_TRUE(p.net->isHost());
    EXPECT_TRUE(p.net->isClientConnected());
    EXPECT_EQ(p.net->maxConnections, 1u);
    EXPECT_EQ(p.net->boundPort(), p.road->defaultPort);
    EXPECT_EQ(gameStarts, 1);
    // Frame() stores a status only when it differs from the last one stored, so two ids shown over
    // many frames give exactly two entries.
    EXPECT_EQ(statuses, (std::vector<std::string>{"net-init", "net-init-system"}));
    EXPECT_FLOAT_EQ(Progress(), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(RoadsStarted(), 1);
    EXPECT_TRUE(logs.Contains("[MultiplayerManager.ConnectCoroutine] Start connecting to :" +
                              std::to_string(p.road->defaultPort) +
                              ", target mode : SinglePlayerHost, current mode : Disconnected."));
    EXPECT_TRUE(
        logs.Contains("[MultiplayerManager.ConnectCoroutine] Starting single player host..."));
}

TEST_P(ConnectRoad, PublicHostLeavesTheSinglePlayerHostAndTakesAHundredConnections) {
    Peer& p = StartedPlayer();
    // Drops the ids of the start-up road, so the ones looked for below can only come from the
    // change of host.
    statuses.clear();
    // On the in-memory network this is 7777 again, the port the single-player host is still
    // holding. The road can listen there only because it stops the old host first.
    p.road->StartPublicHostMode(FreePort());
    UntilRoadEnds();
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::MultiplayerHost);
    EXPECT_TRUE(p.road->InMultiplayerMode());
    EXPECT_TRUE(p.net->isHost());
    EXPECT_EQ(p.net->maxConnections, 100u);
    EXPECT_EQ(gameStarts, 2);
    EXPECT_TRUE(Has(statuses, "net-disconnect-current"));
    EXPECT_TRUE(Has(statuses, "net-connection-connecting"));
    EXPECT_TRUE(logs.Contains(
        "[MultiplayerManager.ConnectCoroutine] Network client is active. Disconnecting."));
    EXPECT_TRUE(logs.Contains(
        "[MultiplayerManager.ConnectCoroutine] Network server is active. Disconnecting."));
    EXPECT_TRUE(
        logs.Contains("[MultiplayerManager.ConnectCoroutine] Starting multiplayer host..."));
    EXPECT_FALSE(p.road->currentConnectedServer);
    EXPECT_TRUE(Boxes().empty());
}

TEST_P(ConnectRoad, DedicatedServerStartsNothingByItselfAndItsRoadEndsWith700) {
    Peer& p = AddPlayer(FreePort(), /*server=*/true);
    // A normal player would start its road in the first of these frames, so ten quiet ones show
    // that the server role holds it back.
    Frames(10);
    EXPECT_EQ(RoadsStarted(), 0);
    EXPECT_FALSE(p.net->isNetworkActive());
    p.road->StartServer(FreePort());
    UntilRoadEnds();
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::MultiplayerServer);
    EXPECT_TRUE(p.net->isServerActive());
    EXPECT_FALSE(p.net->isClientActive());
    EXPECT_EQ(p.net->maxConnections, 100u);
    EXPECT_EQ(gameStarts, 0) << "the dedicated server raises no game start";
    EXPECT_TRUE(logs.Contains("[MultiplayerManager.ConnectCoroutine] Server started."));
    EXPECT_FLOAT_EQ(Progress(), 1);
    EXPECT_TRUE(Boxes().empty());
    // A handler left behind would run again at the next server start, on behalf of a road that has
    // already ended.
    EXPECT_EQ(p.net->OnServerStart.ListenerCount(), 0u)
        << "the road's server-start handler is gone";
}

TEST_P(ConnectRoad, VisitorAskingToHostOrJoinGetsTheNotSignedInBoxAndKeepsItsHost) {
    // Set before the player starts, which also shows that the single-player host needs no sign-in.
    signedIn = false;
    Peer& p = StartedPlayer();
    const uint16_t port = p.net->boundPort();
    const std::function<void()> asks[] = {
        [&] { p.road->StartPublicHostMode(FreePort()); },
        [&] { p.road->StartMultiplayerMode(RoomAddress(), 4242); }};
    // Counts the requests made so far. Boxes and log lines pile up, so one of each is expected
    // after the first request and two after the second.
    size_t n = 0;
    for (auto& ask : asks) {
        SCOPED_TRACE(n);
        ask();
        ++n;
        EXPECT_FALSE(p.road->inConnection);
        // The panel is checked in each frame, since one that opened briefly and closed again would
        // go unnoticed at the end.
        for (int i = 0; i < 30; ++i) {
            Frame();
            ASSERT_EQ(PanelState(), UI::LoadingPanelState::Closed) << "no panel for a visitor";
        }
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), n);
        EXPECT_EQ(boxes.back(), (Box{"net-connection-failed-not-login", "提示", {}}));
        EXPECT_EQ(
            logs.Count("[MultiplayerManager.ConnectCoroutine] Connection failed : Not logged in."),
            static_cast<int>(n));
        EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
        EXPECT_TRUE(p.net->isHost());
        EXPECT_EQ(p.net->boundPort(), port);
    }
}

TEST_P(ConnectRoad, TakenPortsGiveTheNextFreePortWithOneLogLinePerTakenPort) {
    // Another program holds the first ports.
    std::vector<std::unique_ptr<InMemoryTransport>> held;
    std::unique_ptr<HeldUdpPort> udp;
    uint16_t first = 0;
    int taken = 0;
    if (wire() == Wire::InMemory) {
        first = 7777;
        for (uint16_t port : {7777, 7778}) {
            held.push_back(std::make_unique<InMemoryTransport>(network));
            ASSERT_TRUE(held.back()->Listen("", port, 4).ok());
        }
        taken = 2;
    } else {
        udp = std::make_unique<HeldUdpPort>();
        first = udp->port();
        ASSERT_NE(first, 0);
        taken = 1;
    }
    Peer& p = AddPlayer(first);
    UntilRoadEnds();
    ASSERT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
    // Held as int, so neither the sums nor the loop up to this port can wrap around at 65535.
    const int bound = p.net->boundPort();
    ASSERT_GE(bound, first + taken);
    // In memory only 7777 and 7778 are held, so the result has to be 7779. On loopback the
    // following port may be taken by someone else, so only the lower bound above is certain.
    if (wire() == Wire::InMemory) {
        EXPECT_EQ(bound, 7779);
    }
    // One line is logged per step to a further port: from 7777 to 7779 the lines name 7778 and
    // 7779, which makes 7779 - 7777 = 2.
    EXPECT_EQ(
        logs.Count("[MultiplayerManager.ConnectToSinglePlayer] Port duplicated, trying port "),
        bound - first);
    for (int port = first + 1; port <= bound; ++port) {
        EXPECT_TRUE(logs.Contains(
            "[MultiplayerManager.ConnectToSinglePlayer] Port duplicated, trying port " +
            std::to_string(port) + ". Message : "))
            << port;
    }
    EXPECT_EQ(p.road->defaultPort, first) << "the setting itself stays";
    EXPECT_EQ(gameStarts, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_P(ConnectRoad, EveryPortUpTo65535TakenEndsInTheTemplateBoxWithNothingRunning) {
    if (wire() == Wire::Enet) GTEST_SKIP() << "the last ports of this machine may belong to anyone";
    std::vector<std::unique_ptr<InMemoryTransport>> held;
    for (uint16_t port : {65534, 65535}) {
        held.push_back(std::make_unique<InMemoryTransport>(network));
        ASSERT_TRUE(held.back()->Listen("", port, 4).ok());
    }
    // The search fails on 65534, logs its step to 65535 and fails there too. The next number,
    // 65536, is no valid port, so the road ends with the range error instead of wrapping round to
    // 0.
    Peer& p = AddPlayer(65534);
    UntilRoadEnds();
    EXPECT_EQ(logs.Count("Port duplicated, trying port 65535. Message : "), 1);
    EXPECT_TRUE(logs.Contains(
        "[MultiplayerManager.ConnectToSinglePlayer] Connection failed, Port is out of range."));
    EXPECT_TRUE(logs.Contains(
        "[MultiplayerManager.ConnectCoroutine] Host starting failed : Port is out of range."));
    EXPECT_EQ(
        Boxes(),
        (std::vector<Box>{{"net-connection-failed-template", "提示", {"Port is out of range."}}}));
    EXPECT_FALSE(p.net->isNetworkActive());
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::Disconnected);
    EXPECT_EQ(gameStarts, 0);
}

TEST_P(ConnectRoad, LostConnectionInAMultiplayerModeReturnsToASinglePlayerHost) {
    Peer& p = StartedPlayer();
    const uint16_t home = p.net->boundPort();
    Peer& room = AddRoom();
    ServerInfo entry;
    entry.id = 5;
    // A lobby entry carries address and port in one string, such as "localhost:4242". The road
    // splits it, so CurrentAddress() below is the part before the colon.
    entry.serverAddress = RoomAddress() + ":" + std::to_string(room.net->boundPort());
    ASSERT_TRUE(p.road->StartMultiplayerMode(entry));
    UntilRoadEnds();
    ASSERT_EQ(p.road->currentNetworkMode, NetworkMode::MultiplayerClient);
    ASSERT_TRUE(p.road->currentConnectedServer);
    EXPECT_EQ(p.road->currentConnectedServer->id, 5);
    EXPECT_EQ(p.road->CurrentAddress(), RoomAddress());
    EXPECT_EQ(gameStarts, 2);

    // The room stops from its own side, so the player sees a loss it did not ask for.
    room.net->StopServer();
    // Only a few frames, because the box has to be up soon after the loss and not just when the
    // road back has ended.
    Frames(3);
    EXPECT_EQ(Boxes(),
              (std::vector<Box>{
                  {"net-connection-disconnected", "net-connection-disconnected-title", {}}}));
    UntilRoadEnds();
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
    EXPECT_TRUE(p.net->isHost());
    EXPECT_EQ(p.net->boundPort(), home);
    // The three roads are the start-up host, the join and the return to a host.
    EXPECT_EQ(RoadsStarted(), 3);

    // In a single-player host a lost connection restarts nothing.
    p.net->StopHost();
    Frames(30);
    EXPECT_EQ(RoadsStarted(), 3);
    // This is still the box from the loss above; the stopped host adds none.
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(p.net->isNetworkActive());
}

TEST_P(ConnectRoad, DisconnectWhileARoadRunsIsIgnored) {
    Peer& p = StartedPlayer();
    Peer& room = AddRoom();
    p.road->StartMultiplayerMode(RoomAddress(), room.net->boundPort());
    UntilRoadEnds();
    ASSERT_EQ(p.road->currentNetworkMode, NetworkMode::MultiplayerClient);
    EXPECT_FALSE(p.road->currentConnectedServer) << "a join by address keeps no lobby entry";
    int disconnects = 0;
    // The handler refers to a local variable. TearDown clears subs before it destroys the peers,
    // so their shutdown cannot call it once the test body has returned.
    subs += p.net->OnDisconnectedFromServer.Subscribe([&] { ++disconnects; });
    const int roads = RoadsStarted();

    p.road->StartSinglePlayerMode(false);  // stops the client, which reports its disconnect
    UntilRoadEnds();
    // Proves that the disconnect was really reported. Without this, the missing box and the single
    // extra road would show nothing.
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(RoadsStarted(), roads + 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
}

// Signing out stops the room on purpose: the sign-in scene comes next, so
// neither the lost-connection box nor a road back to a host may follow.
TEST_P(ConnectRoad, SignOutFromARoomStopsWithoutALostConnectionBoxOrANewRoad) {
    Peer& p = StartedPlayer();
    Peer& room = AddRoom();
    // Both roles run in one test, so the second pass also shows that a new road can start from the
    // Disconnected mode a sign-out leaves.
    for (NetworkMode target : {NetworkMode::MultiplayerClient, NetworkMode::MultiplayerHost}) {
        SCOPED_TRACE(target == NetworkMode::MultiplayerClient ? "client" : "host");
        if (target == NetworkMode::MultiplayerClient)
            p.road->StartMultiplayerMode(RoomAddress(), room.net->boundPort());
        else
            p.road->StartPublicHostMode(FreePort());
        UntilRoadEnds();
        ASSERT_EQ(p.road->currentNetworkMode, target);
        // Taken after the road has ended, so any road that follows the stop shows up as a higher
        // count.
        const int roads = RoadsStarted();

        AccountManagement::SignOutHooks::StopConnection();
        Frames(60);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(RoadsStarted(), roads);
        EXPECT_FALSE(p.net->isNetworkActive());
        EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::Disconnected);
        EXPECT_FALSE(p.road->inConnection);
    }
}

TEST_P(ConnectRoad, NewerRoadTakesOverFromAnOlderOneThatEndsQuietly) {
    Peer& p = AddPlayer(FreePort());
    // The start-up asks again while the first road waits for its handshake.
    for (int i = 0; i < 600 && !logs.Contains("Starting single player host..."); ++i) Frame();
    // Guards the setup: if the first road had already ended, the next call would have no older
    // road to take over from.
    ASSERT_TRUE(p.road->inConnection);
    p.road->StartSinglePlayerMode(true);
    p.hub->loadingCanvas->SetProgress(0.42f);  // the caller drives the bar
    UntilRoadEnds();
    // 700 steps of 1/60 second are about 11.7 seconds of runtime time, in which a timer left by
    // the older road would log its time-out.
    Frames(700);  // past the first road's time-out
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
    EXPECT_TRUE(p.net->isHost());
    // Two roads were asked for, but only the newer one may raise a game start.
    EXPECT_EQ(gameStarts, 1);
    EXPECT_FALSE(logs.Contains("timed out"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FLOAT_EQ(Progress(), 0.42f) << "with a custom progress the road sets only status texts";
    EXPECT_TRUE(Has(statuses, "net-disconnect-current"));
    // The older road has to take its handlers off as well, or it would react to the handshake of a
    // later connection.
    EXPECT_EQ(p.net->OnConnectionAuthenticationSucceeded.ListenerCount(), 0u);
    EXPECT_EQ(p.net->OnConnectionAuthenticationFailed.ListenerCount(), 0u);
}

TEST_P(ConnectRoad, LobbyEntryWithoutAPortStartsNoRoad) {
    Peer& p = StartedPlayer();
    // In order: no colon, nothing after the colon, no number, a number above 65535 and a negative
    // one.
    const char* addresses[] = {"localhost", "localhost:", "localhost:port", "localhost:70000",
                               "localhost:-1"};
    for (const char* a : addresses) {
        SCOPED_TRACE(a);
        ServerInfo entry;
        entry.serverAddress = a;
        EXPECT_FALSE(p.road->StartMultiplayerMode(entry));
        EXPECT_FALSE(p.road->inConnection);
    }
    // The one road is the start-up host; the refusals below add one log line per address, five in
    // all.
    EXPECT_EQ(RoadsStarted(), 1);
    EXPECT_EQ(logs.Count("[MultiplayerManager.StartMultiplayerMode] The server address"), 5);
}

INSTANTIATE_TEST_SUITE_P(Wires, ConnectRoad, ::testing::Values(Wire::InMemory, Wire::Enet),
                         WireName);

}  // namespace
}  // namespace connectroad_test
