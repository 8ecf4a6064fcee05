// SPDX-License-Identifier: MIT
// The sky of every client follows the room's server: peers (each its own
// runtime with the scene's sky object) over the in-memory network.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/env/SkyState.h"
#include "engine/net/InMemoryNetwork.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/NetworkManager.h"
#include "scenes/SkyTimeWeatherManager.h"

namespace Velmara3D::Scenes {
namespace {

using engine::env::SkyState;

struct Peer {
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    engine::net::NetworkManager* net = nullptr;
    SkyTimeWeatherManager* sky = nullptr;

    explicit Peer(const std::shared_ptr<engine::net::InMemoryNetwork>& network) {
        sky = BuildSkyTimeWeather(*rt);
        net = rt->CreateObject("NetworkManager")->AddComponent<engine::net::NetworkManager>();
        net->transportFactory = [network] {
            return std::make_unique<engine::net::InMemoryTransport>(network);
        };
        net->autoCreatePlayer = false;
        net->networkAddress = "server";
        net->networkPort = 7777;
    }
    engine::env::SkyClock& clock() { return sky->sky().Clock(); }
    SkyState state() { return SkyState::Capture(sky->sky()); }
};

class SkySyncTest : public ::testing::Test {
  protected:
    Peer& AddPeer() {
        peers_.push_back(std::make_unique<Peer>(network_));
        return *peers_.back();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers_) p->rt->Step(kFrame);
    }
    // The server's sky after a change through every setter a window or an
    // admin command uses.
    static void Change(Peer& server) {
        engine::env::SkyTimeWeather& sky = server.sky->sky();
        ASSERT_TRUE(sky.Clock().SetDate(2025, 6, 10));
        ASSERT_TRUE(sky.Clock().SetTimeOfDay(8.25));
        ASSERT_TRUE(sky.Clock().SetDayCycleMinutes(1));
        ASSERT_TRUE(sky.Clock().SetDayLengthFactor(30));
        ASSERT_TRUE(sky.Clock().SetNightLengthFactor(10));
        ASSERT_TRUE(sky.Weather().SetTargetIndex(4));  // "Rain"
    }
    // Equal, but for the clock and the weather blend, which may differ by
    // one frame's advance: a client takes the state the server sent at the
    // end of its frame and then runs its own frame on from it.
    static void ExpectInStep(Peer& server, Peer& client) {
        SkyState s = server.state(), c = client.state();
        const double hoursPerFrame =
            24.0 / (s.dayCycleMinutes * 60.0 * std::min(s.dayLengthFactor, s.nightLengthFactor)) *
            kFrame;
        EXPECT_NEAR(c.hours, s.hours, hoursPerFrame * 1.01);
        EXPECT_NEAR(c.weatherBlend, s.weatherBlend, kFrame / s.weatherTransitionSeconds * 1.01);
        c.hours = s.hours;
        c.weatherBlend = s.weatherBlend;
        EXPECT_EQ(c, s);
    }

    static constexpr double kFrame = 1.0 / 60;
    std::shared_ptr<engine::net::InMemoryNetwork> network_ =
        engine::net::InMemoryNetwork::Create();
    std::vector<std::unique_ptr<Peer>> peers_;
};

TEST_F(SkySyncTest, AClientsClockAndWeatherFollowTheServersChange) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    ASSERT_TRUE(server.net->StartServer().ok());
    ASSERT_TRUE(client.net->StartClient().ok());
    Frames(6);
    ASSERT_TRUE(client.sky->isClient());
    ASSERT_NE(client.state(), SkyState{}) << "the sky starts with the scene's first weather";

    Change(server);
    Frames(2);
    ASSERT_EQ(client.clock().Year(), 2025);
    ExpectInStep(server, client);
    EXPECT_EQ(client.sky->sky().Weather().Target().name, "Rain");

    // Both run on by themselves at the same pace, and the clock stopped on
    // the server stops on the client.
    Frames(120);
    ExpectInStep(server, client);
    server.clock().SetSimulating(false);
    Frames(2);
    const double stoppedAt = client.clock().TimeOfDay();
    Frames(30);
    EXPECT_EQ(client.clock().TimeOfDay(), stoppedAt);
    EXPECT_FALSE(client.clock().IsSimulating());
}

TEST_F(SkySyncTest, ALateJoinerStartsWithTheCurrentSky) {
    Peer& server = AddPeer();
    ASSERT_TRUE(server.net->StartServer().ok());
    Change(server);
    Frames(90);  // the weather transition is under way, the clock has moved on
    ASSERT_TRUE(server.sky->sky().Weather().InTransition());

    Peer& late = AddPeer();
    ASSERT_TRUE(late.net->StartClient().ok());
    Frames(6);
    ASSERT_TRUE(late.sky->isClient());
    ExpectInStep(server, late);
}

// A client's own clock that strays (a local change, frame times that differ
// from the server's) is pulled back by the server's next regular state.
TEST_F(SkySyncTest, AStrayClientClockIsCorrectedWithinTheResyncPeriod) {
    Peer& server = AddPeer();
    Peer& client = AddPeer();
    ASSERT_TRUE(server.net->StartServer().ok());
    ASSERT_TRUE(client.net->StartClient().ok());
    Change(server);
    Frames(6);
    ASSERT_TRUE(client.clock().SetTimeOfDay(3));
    Frames(static_cast<int>(kSkyResyncSeconds / kFrame) + 2);
    ExpectInStep(server, client);
}

}  // namespace
}  // namespace Velmara3D::Scenes
