// SPDX-License-Identifier: MIT
// The connect road's fallback: a join that is refused or never answered ends
// in a single-player host on the join's port and a box that says why, and the
// player state saved when the road left a single-player host reaches the next
// one.

#include <algorithm>

#include "src/multiplayer/MultiplayerManager.h"
#include "tests/connectroad/ConnectRoadFixture.h"

namespace connectroad_test {
namespace {

// Records what the road does to the local player's mode stack.
struct RecordedModes {
    // What the serialize hook returns; finding the same text in pending proves that the state made
    // the whole trip.
    std::string state = "saved-state";
    int serialized = 0, destroyed = 0;
    std::vector<std::optional<std::string>> pending;  // every hand-over, withdrawals as none

    // The hooks capture this, so the recorder must outlive the road and stay at one address. As a
    // fixture member it does, and assigning a fresh RecordedModes to it keeps the address.
    LocalPlayerModes Hook() {
        LocalPlayerModes m;
        m.exists = [] { return true; };
        m.serializePlayerState = [this] {
            ++serialized;
            return state;
        };
        m.destroyAllModes = [this] { ++destroyed; };
        m.setPendingPlayerState = [this](std::optional<std::string> s) {
            pending.push_back(std::move(s));
        };
        return m;
    }
};

class ConnectRoadFallback : public ConnectRoadFixture {
  protected:
    RecordedModes modes;

    // Brings a player up to a running single-player host, the state from which the tests leave.
    // The recorder is then reset, so the counts in a test cover only the roads it starts itself.
    Peer& StartedPlayer() {
        // In-memory ports belong to the test's own network, so a fixed number will do; a real UDP
        // port has to be one found on the machine. The HeldUdpPort temporary is gone at the end of
        // this statement, before the road is run.
        Peer& p = AddPlayer(wire() == Wire::InMemory ? 7777 : HeldUdpPort().port());
        // Set before the road runs, so that the first teardown is counted too.
        p.road->localPlayerModes = modes.Hook();
        UntilRoadEnds();
        EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
        EXPECT_EQ(modes.serialized, 0) << "nothing to save before the first host";
        EXPECT_EQ(modes.destroyed, 1);
        modes = RecordedModes{};
        p.road->localPlayerModes = modes.Hook();
        return p;
    }
    // Asserts the fallback's single-player host: on the first free port from
    // `joinPort`, one log line per port it found taken.
    void ExpectFallbackHostFrom(uint16_t joinPort) {
        Peer& p = *player;
        EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
        ASSERT_TRUE(p.net->isHost());
        EXPECT_TRUE(p.net->isClientConnected());
        const int bound = p.net->boundPort();
        ASSERT_GE(bound, joinPort);
        // If the join went to 7000 and 7000 and 7001 are taken, the host binds 7002 and the log
        // holds two such lines. With the join's port free, the count must be 0.
        EXPECT_EQ(logs.Count("Port duplicated, trying port "), bound - joinPort);
        EXPECT_TRUE(logs.Contains("[MultiplayerManager.ConnectCoroutine] Fallback connected."));
        EXPECT_TRUE(std::find(statuses.begin(), statuses.end(), "net-connection-failed-fallback") !=
                    statuses.end());
        EXPECT_FALSE(p.road->inConnection);
    }
};

struct RefusalCase {
    const char* name;
    enum Room { Scripted200, VersionList, Silent } room;
    const char* box;
};

// The three cases run one after another on the same player, so each join leaves the host that the
// previous fallback started. That is why boxes and game starts are counted up across cases, while
// logs and statuses are cleared for each.
TEST_P(ConnectRoadFallback, RefusedOrSilentJoinFallsBackAndShowsWhy) {
    const RefusalCase cases[] = {
        {"same account in the room", RefusalCase::Scripted200,
         "net-connection-rejected-duplication"},
        {"version not listed", RefusalCase::VersionList, "net-connection-rejected-version"},
        {"room that never answers", RefusalCase::Silent, "net-connection-timeout"},
    };
    Peer& p = StartedPlayer();
    size_t boxes = 0;
    int starts = gameStarts;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        statuses.clear();
        uint16_t port = 0;
        // The room lists only a version that the player does not have, so it refuses the join
        // itself; the other two cases use a scripted room.
        if (c.room == RefusalCase::VersionList)
            port = AddRoom({"9.9.9"}).net->boundPort();
        else
            port = AddScriptedRoom(c.room == RefusalCase::Scripted200 ? std::optional<uint8_t>(200)
                                                                      : std::nullopt)
                       .port();
        p.road->StartMultiplayerMode(RoomAddress(), port);
        UntilRoadEnds();
        ExpectFallbackHostFrom(port);
        // Only silence may run into the timeout. A refusal has to end the join by itself, without
        // that log line.
        EXPECT_EQ(
            logs.Contains("[MultiplayerManager.ConnectCoroutine] Connecting to server timed out."),
            c.room == RefusalCase::Silent);
        auto shown = Boxes();
        // Boxes adds up over the cases, so exactly one new box is due for each; the check also
        // guards the back() below.
        ASSERT_EQ(shown.size(), ++boxes);
        EXPECT_EQ(shown.back(), (Box{c.box, "提示", {}}));
        // One start per case also means that the refused join did not start the game.
        EXPECT_EQ(gameStarts, ++starts) << "the fallback's own handshake starts the game";
        EXPECT_EQ(p.road->stateCache, "") << "emptied by the fallback's handshake";
        EXPECT_EQ(p.net->OnConnectionAuthenticationSucceeded.ListenerCount(), 0u)
            << "no handlers pile up";
        EXPECT_EQ(p.net->OnConnectionAuthenticationFailed.ListenerCount(), 0u);
    }
}

// Nothing listens on the port here, so the fallback can take that very port, and
// ExpectFallbackHostFrom then demands no "Port duplicated" line.
TEST_P(ConnectRoadFallback, JoinToNoRoomTimesOutOnTheJoinsOwnPortAndPlaysTheSavedStateBack) {
    Peer& p = StartedPlayer();
    const uint16_t port = wire() == Wire::InMemory ? 7000 : HeldUdpPort().port();
    p.road->StartMultiplayerMode(RoomAddress(), port);
    UntilRoadEnds();
    EXPECT_EQ(p.net->boundPort(), port);
    ExpectFallbackHostFrom(port);
    EXPECT_EQ(Boxes(), (std::vector<Box>{{"net-connection-timeout", "提示", {}}}));
    // One save although two hosts are involved: the state is written when the first host is left,
    // and the failed join has no player of its own to save.
    EXPECT_EQ(modes.serialized, 1);
    EXPECT_EQ(modes.destroyed, 1);
    // Withdrawn when the road leaves, handed to the fallback host's player, then discarded.
    EXPECT_EQ(modes.pending,
              (std::vector<std::optional<std::string>>{std::nullopt, "saved-state"}));
    EXPECT_EQ(p.road->stateCache, "");
}

// Three roads in a row on one player, with the serialized and destroyed counts running on: the
// first and second leave a single-player host and save, the third leaves a multiplayer host and
// does not.
TEST_P(ConnectRoadFallback, StateSavedOnLeavingASinglePlayerHostReachesOnlyTheNextOne) {
    Peer& p = StartedPlayer();
    // Back to a single-player host: the state is handed to its new local player.
    p.road->StartSinglePlayerMode(false);
    UntilRoadEnds();
    EXPECT_EQ(modes.pending,
              (std::vector<std::optional<std::string>>{std::nullopt, "saved-state"}));
    EXPECT_EQ(p.road->stateCache, "") << "the handshake of the new host empties the cache";

    // A successful multiplayer start discards it: nothing is handed over.
    modes.pending.clear();
    // This road also leaves a single-player host, so it saves (serialized becomes 2), but only the
    // withdrawal is recorded in pending.
    p.road->StartPublicHostMode(wire() == Wire::InMemory ? 7800 : HeldUdpPort().port());
    UntilRoadEnds();
    ASSERT_EQ(p.road->currentNetworkMode, NetworkMode::MultiplayerHost);
    EXPECT_EQ(modes.serialized, 2);
    EXPECT_EQ(modes.pending, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(p.road->stateCache, "");

    // Leaving a multiplayer host saves nothing.
    modes.pending.clear();
    p.road->StartSinglePlayerMode(false);
    UntilRoadEnds();
    EXPECT_EQ(modes.serialized, 2);
    // All three roads tear the mode stack down, whether or not they saved it first.
    EXPECT_EQ(modes.destroyed, 3);
    EXPECT_EQ(modes.pending, (std::vector<std::optional<std::string>>{std::nullopt}));
}

// With a timeout of 0 both the public host and its fallback run out of time. Unlike in the other
// tests, the fallback reports a timeout, yet its host must remain running.
TEST_P(ConnectRoadFallback,
       HostWhoseHandshakeTimesOutFallsBackOnItsOwnPortAndKeepsTheFallbackHost) {
    Peer& p = StartedPlayer();
    const uint16_t port = wire() == Wire::InMemory ? 7800 : HeldUdpPort().port();
    p.road->connectionTimeOut = 0;  // no handshake is that fast, the fallback's neither
    p.road->StartPublicHostMode(port);
    UntilRoadEnds();
    EXPECT_TRUE(
        logs.Contains("[MultiplayerManager.ConnectCoroutine] Connecting to server timed out."));
    EXPECT_TRUE(logs.Contains("[MultiplayerManager.ConnectCoroutine] Fallback timed out."));
    // A fallback that timed out is logged differently from one that failed, and only the first may
    // appear here.
    EXPECT_FALSE(logs.Contains("Fallback failed"));
    EXPECT_EQ(Boxes(), (std::vector<Box>{{"net-connection-timeout", "提示", {}}}));
    EXPECT_TRUE(p.net->isHost()) << "the fallback host stays started";
    EXPECT_EQ(p.net->boundPort(), port) << "the public host let its port go";
    // The single-player limit of one connection shows that the host now running is the fallback's
    // and not the public one.
    EXPECT_EQ(p.net->maxConnections, 1u);
    // The value still dates from StartedPlayer, so it says nothing about the fallback having
    // connected.
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost)
        << "unchanged by a failed road";
}

TEST_P(ConnectRoadFallback, ModeStackThatCannotWriteItsStateLosesItAndTheRoadGoesOn) {
    Peer& p = StartedPlayer();
    // Replaced after StartedPlayer, so the first host comes up normally and the exception strikes
    // only when it is left.
    p.road->localPlayerModes.serializePlayerState = []() -> std::string {
        throw std::runtime_error("broken mode");
    };
    p.road->StartSinglePlayerMode(false);
    UntilRoadEnds();
    EXPECT_EQ(p.road->currentNetworkMode, NetworkMode::SinglePlayerHost);
    EXPECT_TRUE(p.net->isHost());
    // The exception's text must reach the log, while the player sees no box, since the road itself
    // succeeds.
    EXPECT_TRUE(logs.Contains("broken mode"));
    EXPECT_TRUE(Boxes().empty());
}

// Runs each test on both wires, which is why the tests choose their ports by wire().
INSTANTIATE_TEST_SUITE_P(Wires, ConnectRoadFallback, ::testing::Values(Wire::InMemory, Wire::Enet),
                         WireName);

}  // namespace
}  // namespace connectroad_test
