// SPDX-License-Identifier: MIT
// Bodies of players between peers over the in-memory network: the owner's
// pose reaches the others, interpolated; the server relays only what the
// owner sends and only sound values; a late joiner starts from the pose.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/replication/BodySync.h"
#include "engine/replication/NetworkManager.h"

using namespace engine;
using namespace engine::net;

namespace {

// Runs a server and several clients in one process, each with its own Runtime and NetworkManager,
// joined by a shared in-memory network. A pose set on the owner's transform, or a hand-built
// CallMessage, goes to the server, which decides whether the other peers get it. The tests advance
// everything through Frames and then look up each peer's own copy of the body by netId. The
// allowed bounds are static, so all peers share them and TearDown clears them.
struct Peer {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    NetworkManager* manager = nullptr;
    explicit Peer(std::shared_ptr<InMemoryNetwork> net) {
        // Messages address a component by its index, so each peer builds the player from the same
        // components in the same order.
        rt->RegisterTemplate("player", [](Object& o) {
            o.AddComponent<NetworkIdentity>();
            o.AddComponent<BodySync>();
        });
        manager = rt->CreateObject("NetworkManager")->AddComponent<NetworkManager>();
        // The captured shared_ptr keeps the network alive for as long as this factory exists.
        manager->transportFactory = [net] { return std::make_unique<InMemoryTransport>(net); };
        manager->playerTemplate = "player";
        manager->RegisterSpawnable("player");
        manager->networkAddress = "server";
    }
    // Searches this peer's runtime only: the same netId names a separate object on each peer. Null
    // until the player has spawned here.
    BodySync* Body(uint32_t netId) const {
        for (auto* b : rt->FindObjectsOfType<BodySync>())
            if (b->netId() == netId) return b;
        return nullptr;
    }
    // Null on the server and on a client whose player has not spawned yet.
    BodySync* Mine() const {
        for (auto* b : rt->FindObjectsOfType<BodySync>())
            if (b->isLocalPlayer()) return b;
        return nullptr;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class BodySyncTest : public ::testing::Test {
protected:
    // Declared before the peers, so it is destroyed after them.
    std::shared_ptr<InMemoryNetwork> net = InMemoryNetwork::Create();
    // Held by pointer so that a Peer keeps its address when the vector grows. The three pointers
    // below would otherwise dangle after a late join.
    std::vector<std::unique_ptr<Peer>> peers;
    Peer* server = nullptr;
    Peer* owner = nullptr;
    Peer* other = nullptr;

    void SetUp() override {
        // The refused cases below lie one unit outside these limits, and the accepted one sits
        // exactly on a corner.
        BodySync::allowedBounds = BodyBounds{{-150, -10, -150}, {150, 100, 150}};
        server = &AddPeer();
        ASSERT_TRUE(server->manager->StartServer().ok());
        owner = &Join();
        other = &Join();
        // Gives both clients time to connect and receive their players before a test asks for
        // them.
        Frames(6);
        ASSERT_NE(owner->Mine(), nullptr);
    }
    void TearDown() override { BodySync::allowedBounds.reset(); }
    Peer& AddPeer() {
        peers.push_back(std::make_unique<Peer>(net));
        return *peers.back();
    }
    Peer& Join() {
        Peer& p = AddPeer();
        EXPECT_TRUE(p.manager->StartClient().ok());
        return p;
    }
    // Each frame steps every peer once in the order of joining, so simulated time advances equally
    // for all that are present.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            for (auto& p : peers) p->rt->Step(1.0 / 60);
    }
    uint32_t OwnerId() const { return owner->Mine()->netId(); }
};

}  // namespace

TEST_F(BodySyncTest, OthersFollowTheOwnerInterpolatedAndEndWhereItStopped) {
    Transform& t = owner->Mine()->transform();
    t.SetLocalEulerAngles({0, 90, 0});
    BodySync* seen = other->Body(OwnerId());
    ASSERT_NE(seen, nullptr);
    // Walk 3 m/s along +x for two seconds, watching the other peer's copy.
    float lastX = 0;
    // A frame counts as a step only if the copy moved by more than rounding noise.
    int steps = 0, still = 0;
    for (int i = 1; i <= 120; ++i) {
        // Adds 5 cm a frame, so frame 120 ends at x = 6.
        t.SetLocalPosition({3.0f * i / 60, 0, 0});
        Frames(1);
        const float x = seen->position().x;
        EXPECT_GE(x, lastX - 1e-5f) << "never backwards";
        // The copy plays back received samples and must not run ahead of the owner by guessing.
        EXPECT_LE(x, t.localPosition().x);
        (x > lastX + 1e-5f ? steps : still)++;
        lastX = x;
    }
    // Two seconds at 20 Hz hold about 40 samples. A copy that jumped from one to the next would
    // move in some 40 frames, far fewer than 100.
    EXPECT_GT(steps, 100) << "moves nearly every frame, not only at each 20 Hz sample";
    EXPECT_NEAR(seen->speed(), 3.0f, 0.2f);
    EXPECT_NEAR(seen->yaw(), 90.0f, 0.01f);
    // At 3 m/s a gap of 0.1 m is a delay of about 33 ms, or two frames.
    EXPECT_GT(t.localPosition().x - seen->position().x, 0.1f) << "played back a little late";

    // The extra second lets the delayed playback catch up, after which position and speed must be
    // those of a standing body.
    Frames(60);  // the owner stands
    ExpectNear(seen->position(), {6, 0, 0});
    ExpectNear(seen->transform().localPosition(), {6, 0, 0});
    EXPECT_NEAR(seen->transform().localEulerAngles().y, 90.0f, 0.01f);
    EXPECT_FLOAT_EQ(seen->speed(), 0.0f);
    ExpectNear(server->Body(OwnerId())->transform().localPosition(), {6, 0, 0});
}

TEST_F(BodySyncTest, LateJoinerStartsFromTheCurrentPose) {
    Transform& t = owner->Mine()->transform();
    t.SetLocalPosition({3, 0, 4});
    t.SetLocalEulerAngles({0, 45, 0});
    // Lets the pose reach the server before the newcomer joins, since the newcomer's starting pose
    // has to come from there.
    Frames(90);
    Peer& late = Join();
    Frames(4);  // joined and spawned, long before the standing owner's next sample
    BodySync* seen = late.Body(OwnerId());
    ASSERT_NE(seen, nullptr);
    ExpectNear(seen->position(), {3, 0, 4});
    ExpectNear(seen->transform().localPosition(), {3, 0, 4});
    EXPECT_NEAR(seen->yaw(), 45.0f, 0.01f);
}

// One body the server must drop, with the log text that names the reason. When fromOwner is false,
// another client sends it but still addresses the owner's object.
struct RefusedBody {
    const char* name;
    bool fromOwner;
    Vector3 position;
    float yaw;
    float speed;
    const char* logLine;
};

TEST_F(BodySyncTest, ServerRelaysOnlyTheOwnersSoundBodies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RefusedBody cases[] = {
        {"another client's", false, {1, 0, 1}, 0, 0, "which does not own"},
        {"position not a number", true, {nan, 0, 1}, 0, 0, "not finite"},
        {"infinite yaw", true, {1, 0, 1}, inf, 0, "not finite"},
        {"infinite speed", true, {1, 0, 1}, 0, inf, "not finite"},
        {"beyond the site's edge", true, {151, 0, 0}, 0, 0, "outside the site's bounds"},
        {"above the allowed height", true, {0, 101, 0}, 0, 0, "outside the site's bounds"},
        {"below the ground's range", true, {0, -11, 0}, 0, 0, "outside the site's bounds"},
    };
    Frames(30);
    // Starts far beyond the run time of the test and rises with each case, so each sample is newer
    // than the ones before and its timestamp is no reason to refuse it.
    double time = 1e6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture logs;
        for (auto* c : server->manager->serverConnections()) c->loggedFaults = 0;  // each case logs afresh
        Peer& from = c.fromOwner ? *owner : *other;
        RecordWriter args;
        // The arguments are written by position, so their order must be that of the command:
        // position, yaw, speed, time.
        WriteFields(args, c.position, c.yaw, c.speed, time += 1);
        // Sent straight through the connection, because a moving owner would produce only sound
        // values of its own.
        from.manager->clientConnection()->Send(
            CallMessage{OwnerId(), owner->Mine()->componentIndex(), BodySync::kCmdBody.info.id(), args.Take()},
            Channel::Unreliable);
        Frames(20);
        // The owner stands at the origin, so a relayed sample would show up as a displacement on
        // the server or on the other client.
        ExpectNear(server->Body(OwnerId())->position(), {0, 0, 0});
        ExpectNear(other->Body(OwnerId())->position(), {0, 0, 0});
        // Without this check a message that never arrived would pass as a refused one.
        EXPECT_TRUE(logs.Contains(c.logLine));
    }
    // A sound one from the owner passes.
    RecordWriter args;
    // Each coordinate lies exactly on a limit, which shows that the bounds are inclusive.
    WriteFields(args, Vector3{150, 100, -150}, 0.0f, 0.0f, time + 1);
    owner->manager->clientConnection()->Send(
        CallMessage{OwnerId(), owner->Mine()->componentIndex(), BodySync::kCmdBody.info.id(), args.Take()},
        Channel::Unreliable);
    Frames(30);
    ExpectNear(server->Body(OwnerId())->position(), {150, 100, -150});
    ExpectNear(other->Body(OwnerId())->position(), {150, 100, -150});
}

TEST_F(BodySyncTest, ServerRelaysAFloodOfSamplesOnlyAtTheAllowedRate) {
    Frames(30);
    // The x value numbers the samples, so the position shown at the end tells how far into the
    // flood the relay went. All fifty are sent before the next frame, with no simulated time
    // between them.
    for (int i = 1; i <= 50; ++i) {
        RecordWriter args;
        WriteFields(args, Vector3{static_cast<float>(i), 0, 0}, 0.0f, 0.0f, 1e6 + i);
        owner->manager->clientConnection()->Send(
            CallMessage{OwnerId(), owner->Mine()->componentIndex(), BodySync::kCmdBody.info.id(), args.Take()},
            Channel::Unreliable);
    }
    Frames(30);
    const float shown = other->Body(OwnerId())->position().x;
    EXPECT_GE(shown, 1.0f);
    EXPECT_LE(shown, 3.0f) << "a burst of three, not fifty";
}

TEST_F(BodySyncTest, AFlyingBodyShowsItsWholeRotationAndRefusesAnUnusableOne) {
    // Set on every copy, the sender's included, before the pose changes.
    for (auto& p : peers)
        for (auto* b : p->rt->FindObjectsOfType<BodySync>()) b->fullRotation = true;
    Transform& t = owner->Mine()->transform();
    const Quaternion tilted = Quaternion::Euler(20, 90, 345);
    t.SetLocalRotation(tilted);
    t.SetLocalPosition({10, 95, -20});
    Frames(40);
    for (Peer* p : {server, other}) {
        BodySync* seen = p->Body(OwnerId());
        ASSERT_NE(seen, nullptr);
        ExpectNear(seen->transform().localPosition(), {10, 95, -20});
        // Compares the angle between the two rotations, because different Euler angles or
        // quaternion signs can describe the same one.
        EXPECT_LT(Quaternion::Angle(seen->transform().localRotation(), tilted), 0.05f);
        EXPECT_NEAR(seen->yaw(), 90.0f, 0.05f);
    }

    ScopedLogCapture logs;
    RecordWriter args;
    // A quaternion of length zero describes no rotation and cannot be normalised. The position is
    // within the bounds, so the rotation alone causes the refusal.
    WriteFields(args, Vector3{0, 1, 0}, Quaternion{0, 0, 0, 0}, 0.0f, 1e6);
    owner->manager->clientConnection()->Send(
        CallMessage{OwnerId(), owner->Mine()->componentIndex(), BodySync::kCmdPose.info.id(), args.Take()},
        Channel::Unreliable);
    Frames(20);
    // The copy must keep the whole earlier pose: the sound position of a refused message is not
    // applied either.
    ExpectNear(other->Body(OwnerId())->transform().localPosition(), {10, 95, -20});
    EXPECT_TRUE(logs.Contains("not finite"));
}
