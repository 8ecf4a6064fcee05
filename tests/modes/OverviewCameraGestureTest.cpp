// SPDX-License-Identifier: MIT
// The overview's orbit camera as gestures drive it: a table of finger sets
// (made by hand, as the gesture system hands them out) and what each does to
// the camera's targets, then how the applied view follows them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/gesture/Finger.h"
#include "src/modes/OverviewMode/OverviewModeCameraController.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::gesture::Finger;
using Velmara3D::Modes::OverviewMode::OverviewModeCameraController;

// A finger that moved from `from` to `to` since the previous frame.
Finger Moved(int index, Vector2 from, Vector2 to) {
    Finger f;
    f.index = index;
    f.startScreenPosition = f.lastScreenPosition = from;
    f.screenPosition = to;
    return f;
}

struct GestureCase {
    const char* name;
    std::vector<Finger> fingers;
    float wheelNotches;
    // Expected targets afterwards, from viewAngleX -50, viewAngleY 180,
    // distance 100, focus (0, 0, 0).
    float angleX, angleY, distance;
    Vector3 focus;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

// Two fingers 200 px apart around (500, 400).
const Vector2 kLeft{400, 400}, kRight{600, 400};

std::vector<GestureCase> Cases() {
    return {
        {"OneFingerRightAndUpTurnsAndTilts", {Moved(0, {100, 100}, {150, 120})}, 0, -46, 190, 100, {}},
        {"OneFingerCannotTiltPastTheFlattestPitch", {Moved(0, {0, 0}, {0, 1000})}, 0, -15, 180, 100, {}},
        {"OneFingerCannotTiltPastTheSteepestPitch", {Moved(0, {0, 1000}, {0, 0})}, 0, -85, 180, 100, {}},
        {"OneFingerLeftPastZeroKeepsTheSignOfTheYaw", {Moved(0, {1000, 0}, {0, 0})}, 0, -50, -20, 100, {}},
        {"TwoFingersSpreadingZoomIn",
         {Moved(0, kLeft, {300, 400}), Moved(1, kRight, {700, 400})}, 0, -50, 180, 50, {}},
        {"TwoFingersClosingZoomOutToTheLimit",
         {Moved(0, kLeft, {495, 400}), Moved(1, kRight, {505, 400})}, 0, -50, 180, 450, {}},
        // Seen from yaw 180 with the negative pan factors, fingers moving right
        // and up move the focus toward world +x and +z.
        {"TwoFingersWithinTheThresholdPanWithoutZooming",
         {Moved(0, kLeft, {402, 410}), Moved(1, kRight, {606, 410})}, 0, -50, 180, 100, {0.8f, 0, 2}},
        {"PanStopsAtTheFocusBox",
         {Moved(0, kLeft, {400, 1400}), Moved(1, kRight, {600, 1400})}, 0, -50, 180, 100, {0, 0, 150}},
        {"ThreeFingersChangeNothing",
         {Moved(0, kLeft, {0, 0}), Moved(1, kRight, {900, 900}), Moved(2, {500, 500}, {10, 10})}, 0, -50, 180, 100,
         {}},
        {"TheWheelAwayFromTheUserZoomsInLikeSpreadingFingers", {}, 2, -50, 180, 100 / 1.21f, {}},
        {"TheWheelTowardTheUserZoomsOut", {}, -1, -50, 180, 110, {}},
    };
}

class OverviewGestureTest : public ::testing::TestWithParam<GestureCase> {
  protected:
    OverviewGestureTest() {
        orbit = rt.CreateObject("Rig")->AddComponent<OverviewModeCameraController>();
        orbit->viewAngleX = -50;
        orbit->viewAngleY = 180;
        orbit->viewDistance = 100;
        orbit->minViewDistance = 20;
        orbit->maxViewDistance = 450;
        orbit->minViewFocusPoint = {-150, 0, -150};
        orbit->maxViewFocusPoint = {150, 0, 150};
        orbit->dragShiftSpeedX = -20;
        orbit->dragShiftSpeedY = -20;
    }
    engine::Runtime rt;
    OverviewModeCameraController* orbit = nullptr;
};

TEST_P(OverviewGestureTest, ChangesTheTargetsAsTheTableSays) {
    const GestureCase& c = GetParam();
    orbit->HandleGesture(c.fingers, c.wheelNotches);
    EXPECT_NEAR(orbit->viewAngleX, c.angleX, 1e-3);
    EXPECT_NEAR(orbit->viewAngleY, c.angleY, 1e-3);
    EXPECT_NEAR(orbit->viewDistance, c.distance, 1e-2);
    EXPECT_NEAR(orbit->viewFocusPoint.x, c.focus.x, 1e-3);
    EXPECT_NEAR(orbit->viewFocusPoint.y, c.focus.y, 1e-3);
    EXPECT_NEAR(orbit->viewFocusPoint.z, c.focus.z, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Gestures, OverviewGestureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverviewCameraTest, TheYawTargetStaysWithinAFullTurnEitherWay) {
    engine::Runtime rt;
    auto* orbit = rt.CreateObject("Rig")->AddComponent<OverviewModeCameraController>();
    orbit->viewAngleY = 0;
    for (int i = 0; i < 40; ++i) {
        orbit->HandleGesture({Moved(0, {1000, 0}, {0, 0})});  // 200 degrees left each time
        ASSERT_GT(orbit->viewAngleY, -360);
        ASSERT_LT(orbit->viewAngleY, 360);
    }
}

TEST(OverviewCameraTest, FromThreeHundredFiftyToTenTheCameraTurnsTwentyDegreesNotThreeHundredForty) {
    engine::Runtime rt;
    engine::Object* cam = rt.CreateObject("Camera");
    auto* orbit = rt.CreateObject("Rig")->AddComponent<OverviewModeCameraController>();
    orbit->cameraTransform = cam;
    orbit->viewAngleY = 350;
    orbit->SnapToTargets();
    orbit->viewAngleY = 10;
    float previous = orbit->_appliedAngleY, travelled = 0;
    for (int i = 0; i < 200; ++i) {
        orbit->ApplyView(1.0f / 60);
        travelled += std::fabs(orbit->_appliedAngleY - previous);
        previous = orbit->_appliedAngleY;
    }
    EXPECT_NEAR(travelled, 20, 0.5);
    EXPECT_NEAR(std::fmod(orbit->_appliedAngleY + 720, 360), 10, 0.5);
    // The camera looks at the focus point from its distance.
    const Vector3 toFocus = orbit->_appliedViewFocusPoint - cam->transform().position();
    EXPECT_NEAR(toFocus.Magnitude(), orbit->viewDistance, 1e-2);
    const Vector3 forward = cam->transform().forward();
    EXPECT_NEAR(Vector3::Dot(forward, toFocus.Normalized()), 1, 1e-4);
}

}  // namespace
