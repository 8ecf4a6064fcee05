// SPDX-License-Identifier: MIT
#include "src/app/CameraActivationManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "src/app/IngameCamera.h"

namespace Velmara3D::CameraManagements {
namespace {

// A main scene with the manager, the primary camera and a mode camera; a second mode camera
// (a mode entered later) starts one frame after them.
class CameraActivationManagerTest : public testing::Test {
protected:
    // The manager is created first because a starting camera looks it up through
    // CameraActivationManager::Instance. Cameras report themselves when they start, which happens
    // in a frame and not in AddComponent, so the two Frame calls fix the order: primary and first
    // start in one frame, second in the next. Every test in this fixture therefore begins with
    // second as the current view and the other two objects inactive.
    void SetUp() override {
        manager = engine::Object::Create("Cameras")->AddComponent<CameraActivationManager>();
        primary = AddCamera("Primary", true);
        first = AddCamera("First", false);
        Frame();
        second = AddCamera("Second", false);
        Frame();
    }

    engine::render::Camera* AddCamera(const char* name, bool isPrimary) {
        engine::Object* o = engine::Object::Create(name);
        auto* camera = o->AddComponent<engine::render::Camera>();
        // The flag is set after AddComponent returns but before the next Frame, so it is in place
        // when the component starts.
        o->AddComponent<IngameCamera>()->isPrimaryCamera = isPrimary;
        return camera;
    }
    static bool Active(engine::render::Camera* camera) { return camera->object().activeSelf(); }
    void Frame() { rt.Step(1.0 / 60); }

    // Owns the objects behind the raw pointers below; a test that destroys one must not use its
    // pointer afterwards.
    engine::Runtime rt;
    CameraActivationManager* manager = nullptr;
    engine::render::Camera* primary = nullptr;
    engine::render::Camera* first = nullptr;
    engine::render::Camera* second = nullptr;
};

TEST_F(CameraActivationManagerTest, TheCameraThatStartsLastIsTheView) {
    EXPECT_EQ(CameraActivationManager::Instance, manager);
    EXPECT_EQ(manager->primaryCamera.get(), primary);
    EXPECT_EQ(manager->CurrentCamera(), second);
    EXPECT_TRUE(Active(second));
    EXPECT_FALSE(Active(first));
    EXPECT_FALSE(Active(primary));
}

TEST_F(CameraActivationManagerTest, ActivatingTheCurrentCameraAgainChangesNothing) {
    // Switched on without telling the manager, as a marker: if the call below ran its deactivation
    // pass, first would be off again.
    first->object().SetActive(true);
    manager->ActivateCamera(second);
    EXPECT_TRUE(Active(first)) << "no object was deactivated";
    EXPECT_TRUE(Active(second));
}

TEST_F(CameraActivationManagerTest, ActivatingACameraShutsEveryOtherOneThePrimaryIncluded) {
    // Both changes give the switch something to undo. The primary would otherwise be inactive
    // already, and disabling only second's component leaves its object active until the manager
    // turns that off.
    primary->object().SetActive(true);
    second->SetEnabled(false);
    manager->ActivateCamera(first);
    EXPECT_TRUE(Active(first));
    EXPECT_FALSE(Active(second));
    EXPECT_FALSE(Active(primary));
    rt.StepFrames(3);
    EXPECT_FALSE(Active(primary)) << "the per-frame check keeps the primary camera off";

    manager->ActivateCamera(second);
    EXPECT_TRUE(second->enabled()) << "the target camera is enabled too";
    EXPECT_TRUE(second->isActiveAndEnabled());
}

TEST_F(CameraActivationManagerTest, ADestroyedCameraFallsBackToThePrimaryOnTheNextFrame) {
    rt.Destroy(second->gameObject());
    Frame();  // destroyed at the end of this frame
    // The fallback answer comes as soon as the current camera is gone, but the primary's object is
    // only switched back on by the check in the following frame.
    EXPECT_EQ(manager->CurrentCamera(), primary);
    Frame();
    // The fallback does not store the primary as the active camera; the reference stays empty.
    EXPECT_FALSE(manager->currentActiveCamera);
    EXPECT_TRUE(Active(primary));
}

TEST_F(CameraActivationManagerTest, AppliesTheAntialiasingSettingToActiveCameras) {
    // TAA and DLSS both end as Temporal. SMAA stands between them so that the DLSS row has to
    // change the camera's value; next to TAA it would pass on the leftover.
    const std::pair<AntialiasingMode, engine::render::AntialiasingMode> table[] = {
        {AntialiasingMode::None, engine::render::AntialiasingMode::None},
        {AntialiasingMode::FXAA, engine::render::AntialiasingMode::FastApproximate},
        {AntialiasingMode::TAA, engine::render::AntialiasingMode::Temporal},
        {AntialiasingMode::SMAA, engine::render::AntialiasingMode::SubpixelMorphological},
        {AntialiasingMode::DLSS, engine::render::AntialiasingMode::Temporal},
    };
    for (auto [setting, expected] : table) {
        SCOPED_TRACE(static_cast<int>(setting));
        manager->antialiasingMode = setting;
        // Assigning the setting alone does not touch the cameras; a frame applies it to the active
        // one, here second.
        Frame();
        EXPECT_EQ(second->antialiasingMode, expected);
    }
}

TEST_F(CameraActivationManagerTest, RegistersCamerasWithTheSky) {
    engine::env::SkyTimeWeather sky;
    manager->RegisterCameraToEnvironmentManager(first);  // no model yet: nothing to do
    manager->environmentManager = &sky;
    manager->RegisterCameraToEnvironmentManager(first);
    // The repeat is deliberate: registering the same camera twice must leave one entry, identified
    // by its instance ID.
    manager->RegisterCameraToEnvironmentManager(first);
    ASSERT_EQ(sky.AdditionalCameras().size(), 1u);
    EXPECT_EQ(sky.AdditionalCameras()[0].id, static_cast<std::uint64_t>(first->GetInstanceID()));
}

TEST(IngameCamera, StartingWithoutAManagerLogsAndLeavesTheCameraAlone) {
    engine::Runtime rt;
    engine::Object* o = engine::Object::Create("Lonely");
    auto* camera = o->AddComponent<engine::render::Camera>();
    o->AddComponent<IngameCamera>();
    // Capture starts after the objects are built, so the single entry expected below comes from
    // the component's start in the first step.
    engine::ScopedLogCapture log;
    rt.Step(1.0 / 60);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    EXPECT_EQ(log.Entries()[0].message, "CameraActivationManager.Instance 未初始化！");
    EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(camera->enabled());
}

}  // namespace
}  // namespace Velmara3D::CameraManagements
