// SPDX-License-Identifier: MIT
#include "src/multiplayer/NetworkTestScene.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/replication/NetworkIdentity.h"
#include "src/multiplayer/TestModeController.h"

namespace Velmara3D::Multiplayer {

NetworkTestScene BuildNetworkTestScene(engine::Runtime& rt) {
    rt.RegisterTemplate(kTestPlayerTemplate, [](engine::Object& o) {
        o.SetName(kTestPlayerTemplate);
        o.AddComponent<engine::net::NetworkIdentity>();
        auto* modes = o.AddComponent<TestModeController>();
        modes->modeObjects.assign(std::begin(kTestModeTemplates), std::end(kTestModeTemplates));
    });
    for (const char* id : kTestModeTemplates)
        rt.RegisterTemplate(id, [id](engine::Object& o) {
            o.SetName(id);
            o.AddComponent<engine::net::NetworkIdentity>();
        });

    NetworkTestScene scene;
    engine::Object* network = rt.CreateObject("NetworkManager");
    scene.networkManager = network->AddComponent<TestNetworkManager>();
    scene.networkManager->playerTemplate = kTestPlayerTemplate;
    scene.networkManager->RegisterSpawnable(kTestPlayerTemplate);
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
