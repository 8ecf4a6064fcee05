// SPDX-License-Identifier: MIT
#pragma once
// The network test scene, built in code: a TestNetworkManager whose player
// template carries a TestModeController with two mode objects and is a ball
// (sphere collider, rigid body, BallControl) on a floor in the scene's
// physics world, the main camera kept by a CameraManager, and the
// TestModePlayerController that a button would call. The transport is the manager's default until the caller
// sets `transportFactory`. Used by no other scene.

#include "engine/core/Runtime.h"
#include "src/multiplayer/CameraManager.h"
#include "src/multiplayer/TestModePlayerController.h"
#include "src/multiplayer/TestNetworkManager.h"

namespace Velmara3D::Multiplayer {

inline constexpr const char* kTestPlayerTemplate = "TestPlayer";
inline constexpr const char* kTestModeTemplates[] = {"TestMode0", "TestMode1"};

struct NetworkTestScene {
    TestNetworkManager* networkManager = nullptr;
    TestModePlayerController* playerController = nullptr;
    CameraManager* cameraManager = nullptr;
};

// Registers the scene's templates with `runtime` and creates its objects as
// roots of the active scene.
NetworkTestScene BuildNetworkTestScene(engine::Runtime& runtime);

}  // namespace Velmara3D::Multiplayer
