// SPDX-License-Identifier: MIT
// The avatar's network controller and the network test scene, between a
// server and a client over the in-memory network.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/net/InMemoryTransport.h"
#include "engine/render/Camera.h"
#include "engine/replication/NetworkIdentity.h"
#include "engine/replication/NetworkManager.h"
#include "engine/ui/Text.h"
#include "src/app/CameraActivationManager.h"
#include "src/multiplayer/BallControl.h"
#include "src/multiplayer/CameraFollow.h"
#include "src/multiplayer/CharacterNetworkController.h"
#include "src/multiplayer/NetworkTestScene.h"
#include "src/multiplayer/TestModeController.h"
#include "src/multiplayer/TextMask.h"

namespace {

using namespace engine;
using namespace engine::net;
using namespace Velmara3D::Multiplayer;

// Runs replicated objects on a server runtime and a client runtime joined by an in-memory network,
// and checks that control follows ownership for avatars, requested modes and the ball. Frames()
// steps both runtimes in turn, and UseNetwork() has to set up each manager before it starts. The
// avatar's locomotion is an empty component, since just its enabled flag is examined. Two further
// tests need no connection and use a single runtime for the camera and text helpers.
class Locomotion : public Component {};

class TwoPeers : public ::testing::Test {
  protected:
    std::shared_ptr<InMemoryNetwork> network = InMemoryNetwork::Create();
    std::unique_ptr<Runtime> server = std::make_unique<Runtime>();
    std::unique_ptr<Runtime> client = std::make_unique<Runtime>();

    void TearDown() override {
        client.reset();
        server.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The server steps first, so an answer to something the client sends in this round can
            // come in the next round at the earliest. Tests therefore run several frames after
            // each request.
            server->Step(1.0 / 60);
            client->Step(1.0 / 60);
        }
    }
    void UseNetwork(NetworkManager& m) {
        // The factory holds its own shared pointer, so the network lives as long as a manager can
        // still create a transport from it.
        m.transportFactory = [n = network] { return std::make_unique<InMemoryTransport>(n); };
        m.networkAddress = "server";
        m.networkPort = 7777;
    }
    template <class T>
    static std::vector<T*> All(Runtime& rt) {
        return rt.FindObjectsOfType<T>(true);
    }
};

void BuildAvatar(Object& o) {
    o.AddComponent<NetworkIdentity>();
    auto* locomotion = o.AddComponent<Locomotion>();
    // The camera sits on a child object, so the view can be switched off while the avatar itself,
    // with its identity and controller, stays active.
    Object* view = Object::Create("View", &o);
    auto* camera = view->AddComponent<render::Camera>();
    auto* controller = o.AddComponent<CharacterNetworkController>();
    controller->characterLocomotionHandler = locomotion;
    controller->viewCamera = camera;
}

TEST_F(TwoPeers, OnlyTheOwnerOfAnAvatarMovesAndViewsIt) {
    NetworkManager* managers[2] = {};
    Runtime* runtimes[2] = {server.get(), client.get()};
    // Both peers register the same template, because the client builds its own copy of each avatar
    // the server spawns.
    for (int i = 0; i < 2; ++i) {
        runtimes[i]->RegisterTemplate("avatar", BuildAvatar);
        managers[i] = runtimes[i]->CreateObject("Network")->AddComponent<NetworkManager>();
        UseNetwork(*managers[i]);
        managers[i]->playerTemplate = "avatar";
        managers[i]->RegisterSpawnable("avatar");
    }
    auto* cameras = client->CreateObject("Cameras")
                        ->AddComponent<Velmara3D::CameraManagements::CameraActivationManager>();
    ASSERT_TRUE(managers[0]->StartServer().ok());
    ASSERT_TRUE(managers[1]->StartClient().ok());
    Frames(10);
    // A second avatar that nobody owns.
    ASSERT_TRUE(managers[0]->Spawn(server->Instantiate("avatar")));
    Frames(10);

    auto onClient = All<CharacterNetworkController>(*client);
    // One avatar belongs to the client's player and the other is the one spawned without an owner.
    ASSERT_EQ(onClient.size(), 2u);
    int owned = 0;
    for (auto* c : onClient) {
        SCOPED_TRACE(c->isOwned() ? "own avatar" : "other avatar");
        Object& view = c->viewCamera->object();
        if (c->isOwned()) {
            ++owned;
            EXPECT_TRUE(c->characterLocomotionHandler->enabled());
            EXPECT_TRUE(view.activeSelf());
            EXPECT_EQ(cameras->CurrentCamera(), c->viewCamera.get());
        } else {
            EXPECT_FALSE(c->characterLocomotionHandler->enabled());
            EXPECT_FALSE(view.activeSelf());
        }
    }
    // Without this count the loop would also pass if the client owned no avatar at all.
    EXPECT_EQ(owned, 1);
    // The server runs without a local player, so it owns neither avatar and both must be switched
    // off here.
    for (auto* c : All<CharacterNetworkController>(*server)) {
        EXPECT_FALSE(c->characterLocomotionHandler->enabled()) << "the server moves no avatar";
        EXPECT_FALSE(c->viewCamera->object().activeSelf());
    }
}

TEST_F(TwoPeers, TestSceneGivesEachPlayerTheModeObjectsItAsksForOwnedByIt) {
    NetworkTestScene scenes[2] = {BuildNetworkTestScene(*server), BuildNetworkTestScene(*client)};
    for (auto& s : scenes) UseNetwork(*s.networkManager);
    ASSERT_TRUE(scenes[0].networkManager->StartServer().ok());
    ASSERT_TRUE(scenes[1].networkManager->StartClient().ok());
    Frames(10);
    EXPECT_TRUE(All<TestModeController>(*client).empty()) << "no player before AddNewPlayer";
    // There is no local player yet to send the request, so the call reports false.
    EXPECT_FALSE(scenes[1].playerController->CreateMode());
    ASSERT_TRUE(scenes[1].networkManager->AddNewPlayer());
    Frames(10);
    // Counts by name and ownership together, so a mode object that reached the client under
    // another owner would not be counted.
    auto owned = [&](const char* name) {
        int n = 0;
        for (auto* id : All<NetworkIdentity>(*client))
            if (id->object().name() == name && id->isOwned()) ++n;
        return n;
    };
    EXPECT_EQ(owned("TestMode0"), 1) << "the local player asks for mode 0 when it starts";
    EXPECT_EQ(owned("TestMode1"), 0);
    EXPECT_TRUE(scenes[1].playerController->CreateMode());
    Frames(10);
    EXPECT_EQ(owned("TestMode1"), 1);

    ScopedLogCapture logs;
    All<TestModeController>(*client).front()->CreateMode(7);
    Frames(10);
    EXPECT_TRUE(
        logs.Contains("[TestModeController.ServerCreateModeObject] There is no mode object 7."));
    // Counted on the server, where objects are spawned: the player, TestMode0 and TestMode1. An
    // object made for the unknown mode 7 would be a fourth.
    EXPECT_EQ(All<NetworkIdentity>(*server).size(), 3u) << "player and two modes, nothing more";
}

TEST(NetworkHarness, CameraFollowKeepsItsOffsetAndTextMaskCopiesItsSource) {
    Runtime rt;
    Object* target = rt.CreateObject("Target");
    auto* follow = rt.CreateObject("Camera")->AddComponent<CameraFollow>();
    follow->target = target;
    follow->delta_x = 1;
    follow->delta_y = 2;
    follow->delta_z = -3;
    Object* label = rt.CreateObject("Label");
    auto* shown = label->AddComponent<ui::Text>();
    auto* mask = label->AddComponent<TextMask>();
    auto* source = rt.CreateObject("Source")->AddComponent<ui::Text>();
    mask->from = source;

    target->transform().SetPosition({10, 0, 5});
    source->SetText("secret");
    rt.StepFrames(2);
    // Target position plus offsets: 10 + 1, 0 + 2 and 5 - 3 give {11, 2, 2}.
    EXPECT_EQ(follow->transform().position(), (Vector3{11, 2, 2}));
    EXPECT_EQ(shown->text(), "secret");
    // Clears only the reference. The source object lives on and changes its text, so the label
    // must keep the last copy.
    mask->from.reset();
    source->SetText("changed");
    rt.StepFrames(2);
    EXPECT_EQ(shown->text(), "secret") << "nothing is copied without a source";
}

TEST(NetworkHarness, CameraManagerShowsTheMainCameraWhileAnyCameraIsActive) {
    Runtime rt;
    NetworkTestScene scene = BuildNetworkTestScene(rt);
    Object* main = scene.cameraManager->mainCamera.get();
    rt.StepFrames(2);
    EXPECT_TRUE(main->activeSelf());
    // The main camera counts as an active camera itself, so it stays on until it is switched off
    // here. After that nothing is active that would bring it back.
    main->SetActive(false);
    rt.StepFrames(2);
    EXPECT_FALSE(main->activeSelf()) << "no camera left";
    Object* other = rt.CreateObject("Other");
    other->AddComponent<render::Camera>();
    rt.StepFrames(2);
    EXPECT_TRUE(main->activeSelf());
}

TEST_F(TwoPeers, BallControlRollsOnlyTheBallItsPeerOwns) {
    NetworkTestScene scenes[2] = {BuildNetworkTestScene(*server), BuildNetworkTestScene(*client)};
    for (auto& s : scenes) UseNetwork(*s.networkManager);
    ASSERT_TRUE(scenes[0].networkManager->StartServer().ok());
    ASSERT_TRUE(scenes[1].networkManager->StartClient().ok());
    Frames(10);
    ASSERT_TRUE(scenes[1].networkManager->AddNewPlayer());
    Frames(30);
    auto clientBalls = All<BallControl>(*client);
    auto serverBalls = All<BallControl>(*server);
    ASSERT_EQ(clientBalls.size(), 1u);
    // These are two copies of the same ball, one per peer.
    ASSERT_EQ(serverBalls.size(), 1u);
    // "d" and "w" held on both peers: only the owner's copy is pushed.
    for (Runtime* rt : {server.get(), client.get()}) {
        // Each runtime has its own input. The keys are pressed on the server too, since its ball
        // staying still would otherwise prove nothing about ownership.
        auto& keys = input::Input(*rt).AddKeyboard();
        keys.Press("d");
        keys.Press("w");
    }
    const Vector3 start = clientBalls[0]->transform().position();
    // Sixty steps of 1/60 second give the ball one second to roll; "d" has to move it along +x and
    // "w" along +z.
    Frames(60);
    const Vector3 moved = clientBalls[0]->transform().position() - start;
    EXPECT_GT(moved.x, 0.2f);
    EXPECT_GT(moved.z, 0.2f);
    EXPECT_NEAR(clientBalls[0]->transform().position().y, 0.5f, 0.05f) << "it rolls on the floor";
    // This also shows that the client's rolling is not carried over to the server's copy, which
    // stays at its start.
    EXPECT_NEAR(serverBalls[0]->transform().position().x, 0.0f, 1e-3f) << "the server does not push it";
}

}  // namespace
