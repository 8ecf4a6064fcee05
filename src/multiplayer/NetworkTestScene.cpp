// SPDX-License-Identifier: MIT
#include "src/multiplayer/NetworkTestScene.h"

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/BallControl.h"
#include "src/multiplayer/TestModeController.h"

namespace Velmara3D::Multiplayer {

namespace {

// Sets up a small physics scene for trying out multiplayer. Templates for the player ball and its
// mode objects are registered with the runtime first; then the floor, network manager, camera and
// controller objects are created and wired together. The returned struct holds plain pointers to
// components that belong to the scene's objects, so they are valid only as long as those objects.
constexpr float kBallRadius = 0.5f;
constexpr float kFloorSize = 100;
constexpr float kFloorThickness = 1;

}  // namespace

NetworkTestScene BuildNetworkTestScene(engine::Runtime& rt) {
    rt.RegisterTemplate(kTestPlayerTemplate, [](engine::Object& o) {
        o.SetName(kTestPlayerTemplate);
        o.AddComponent<engine::net::NetworkIdentity>();
        auto* modes = o.AddComponent<TestModeController>();
        // The same id array fills this list, the runtime templates and the spawnables, so the
        // three stay in step.
        modes->modeObjects.assign(std::begin(kTestModeTemplates), std::end(kTestModeTemplates));
        // Raised by its radius, the ball just touches the floor's top at y = 0.
        o.transform().SetPosition({0, kBallRadius, 0});
        o.AddComponent<engine::physics::SphereCollider>()->SetRadius(kBallRadius);
        o.AddComponent<engine::physics::Rigidbody>();
        o.AddComponent<BallControl>();
    });
    for (const char* id : kTestModeTemplates)
        rt.RegisterTemplate(id, [id](engine::Object& o) {
            // Capturing the bare pointer is enough, since the ids are string literals that outlive
            // the template.
            o.SetName(id);
            o.AddComponent<engine::net::NetworkIdentity>();
        });

    NetworkTestScene scene;
    // A floor for the players' balls to roll on.
    engine::physics::CreatePhysicsWorld(rt, *rt.activeScene());
    engine::Object* floor = rt.CreateObject("Floor");
    // A slab of thickness 1 centred at y = -0.5 spans -1 to 0, which puts its top at y = 0.
    floor->transform().SetPosition({0, -kFloorThickness / 2, 0});
    auto* slab = floor->AddComponent<engine::physics::BoxCollider>();
    slab->SetSize({kFloorSize, kFloorThickness, kFloorSize});
    slab->SetStatic(true);
    engine::Object* network = rt.CreateObject("NetworkManager");
    scene.networkManager = network->AddComponent<TestNetworkManager>();
    scene.networkManager->playerTemplate = kTestPlayerTemplate;
    scene.networkManager->RegisterSpawnable(kTestPlayerTemplate);
    // The mode ids need registering here as well as with the runtime, so that the network manager
    // knows them as spawnable.
    for (const char* id : kTestModeTemplates) scene.networkManager->RegisterSpawnable(id);

    engine::Object* camera = rt.CreateObject("Main Camera");
    camera->AddComponent<engine::render::Camera>();
    scene.cameraManager = rt.CreateObject("CameraManager")->AddComponent<CameraManager>();
    scene.cameraManager->mainCamera = camera;
    scene.playerController =
        rt.CreateObject("TestModePlayerController")->AddComponent<TestModePlayerController>();
    return scene;
}

}  // namespace Velmara3D::Multiplayer
