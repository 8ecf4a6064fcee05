// SPDX-License-Identifier: MIT
#include "src/world/optimization/DistanceObjectCuller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/app/CameraActivationManager.h"
#include "src/world/optimization/ObjectQualityHider.h"
#include "engine/render/QualitySettings.h"

namespace Velmara3D::Optimization {
namespace {

using CameraManagements::CameraActivationManager;

// A culler at the origin over two plants, 50 m range; the camera on the x axis.
class DistanceObjectCullerTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, so the runtime exists before the objects
    // below are created and outlives these members' initialisation.
    engine::Runtime rt;
    CameraActivationManager* cameras =
        engine::Object::Create("CameraActivationManager")->AddComponent<CameraActivationManager>();
    engine::render::Camera* primary = CameraAt("Primary", 40);
    engine::render::Camera* drone = CameraAt("Drone", 200);
    // Parent of both plants and holder of the culler, so switching it off would also stop the
    // culler.
    engine::Object* culled = engine::Object::Create("Culled");
    engine::Object* a = engine::Object::Create("A", culled);
    engine::Object* b = engine::Object::Create("B", culled);
    DistanceObjectCuller* culler = culled->AddComponent<DistanceObjectCuller>();
    std::optional<std::string> top = "overview-mode";

    static engine::render::Camera* CameraAt(const char* name, float x) {
        engine::Object* o = engine::Object::Create(name);
        o->transform().SetPosition({x, 0, 0});
        return o->AddComponent<engine::render::Camera>();
    }

    void SetUp() override {
        culler->maxDistance = 50;
        // The empty reference in the middle must be passed over without keeping the culler from b.
        culler->targets = {engine::Ref<engine::Object>(a), engine::Ref<engine::Object>(),
                           engine::Ref<engine::Object>(b)};
        // Reads top on each call, so a test changes the mode by assigning to it.
        culler->modes.topModeId = [this] { return top; };
    }
    bool Shown() const { return a->activeSelf() && b->activeSelf(); }
    // Not the opposite of Shown: with just one plant switched off both are false, so a half-done
    // change fails either check.
    bool Hidden() const { return !a->activeSelf() && !b->activeSelf(); }
};

TEST_F(DistanceObjectCullerTest, FollowsTheCurrentCameraAndFallsBackToThePrimaryOne) {
    // Both camera objects exist already, but the manager names neither, and that counts as having
    // no camera.
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Hidden()) << "no camera at all";

    cameras->primaryCamera = engine::Ref<engine::render::Camera>(primary);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Shown()) << "no active camera: the primary one, 40 m away";
    EXPECT_EQ(culler->_currentCamera.get(), primary);

    // The active camera goes before the primary one, which at 40 m would still show the plants.
    cameras->currentActiveCamera = engine::Ref<engine::render::Camera>(drone);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Hidden()) << "the drone's camera, 200 m away";

    // The range includes its end: a distance of 50 against a maximum of 50 still shows.
    drone->transform().SetPosition({50, 0, 0});
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Shown()) << "exactly at the range";
}

TEST_F(DistanceObjectCullerTest, TheBuildingInspectionShowsEveryTargetAndLeavingItCullsOnTheNextFrame) {
    cameras->currentActiveCamera = engine::Ref<engine::render::Camera>(drone);
    rt.Step(1.0 / 60);
    // Establishes that the plants are off, so the inspection has to switch them on again.
    ASSERT_TRUE(Hidden());
    top = "building-inspection-mode";
    // The drone is still 200 m away; the mode alone overrides the distance.
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Shown());
    top = std::nullopt;  // an empty path is not the inspection
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Hidden());
}

TEST_F(DistanceObjectCullerTest, ATargetHoldingTheCullerIsNeverSwitchedOff) {
    engine::ScopedLogCapture log;
    culler->targets.emplace_back(culled);
    cameras->currentActiveCamera = engine::Ref<engine::render::Camera>(drone);
    rt.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains("\"Culled\" holds the culler itself"));
    EXPECT_TRUE(culled->activeSelf());
    // The skipped target does not stop the others from being culled.
    EXPECT_TRUE(Hidden());
    // An inactive object gets no updates, so had the culler's own object been switched off, coming
    // within 10 m could not bring the plants back.
    drone->transform().SetPosition({10, 0, 0});
    rt.Step(1.0 / 60);
    EXPECT_TRUE(Shown()) << "the culler still runs";
}

struct QualityCase {
    const char* name;
    int maximum;
    int current;
    bool shown;
};

class ObjectQualityHiderTable : public ::testing::TestWithParam<QualityCase> {
  protected:
    // The level is static and outlasts a test, so it is put back to 0 even when an assertion has
    // failed.
    void TearDown() override { engine::render::QualitySettings::qualityLevel = 0; }
};

// The rule is current <= maximum: 2 against 4 or 2 shows, 2 against 1 hides. A maximum of -1 hides
// even at level 0.
TEST_P(ObjectQualityHiderTable, ShowsTheObjectsUpToItsMaximumLevel) {
    engine::Runtime rt;
    engine::render::QualitySettings::qualityLevel = GetParam().current;
    engine::Object* shade = engine::Object::Create("Shade");
    // Starts in the state opposite to the expected one, so a hider that did nothing would fail
    // every case.
    shade->SetActive(!GetParam().shown);
    auto* hider = engine::Object::Create("Hider")->AddComponent<ObjectQualityHider>();
    hider->maximumQualityLevel = GetParam().maximum;
    // The empty reference comes first, so it must be skipped for the shade to be reached.
    hider->objects = {engine::Ref<engine::Object>(), engine::Ref<engine::Object>(shade)};
    rt.Step(1.0 / 60);
    EXPECT_EQ(shade->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, ObjectQualityHiderTable,
                         ::testing::Values(QualityCase{"BelowTheMaximum", 4, 2, true},
                                           QualityCase{"AtTheMaximum", 2, 2, true},
                                           QualityCase{"AboveTheMaximum", 1, 2, false},
                                           QualityCase{"LowestLevelUnderZero", -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmara3D::Optimization
