// SPDX-License-Identifier: MIT
// The look panel: which presses start a look drag and how far a drag turns
// the camera controller on the main camera (one table), its sensitivity
// limits, and how it looks for the controller without filling the log.

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "engine/character/CameraController.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "src/input/touch/TouchLookPanel.h"

namespace touch_testing {
namespace {

using engine::Vector2;

using engine::character::CameraController;

// How far a rig turned from yaw 100, pitch 0: (degrees right, degrees up).
Vector2 Turned(const CameraController& rig) { return {rig.yaw() - 100, -rig.pitch()}; }

class TouchLookPanelTest : public TouchFixture {
  protected:
    // A main camera with a character's camera rig (no character: it only turns).
    CameraController* MakeCamera() {
        engine::Object* camera = engine::Object::Create("Camera");
        camera->AddComponent<engine::render::Camera>();
        auto* rig = camera->AddComponent<CameraController>();
        rig->SetYawPitch(100, 0);
        return rig;
    }
    // The panel over the whole screen, with a button over its lower left
    // corner (0..200, 0..100) as a child.
    TouchLookPanel* MakePanel() {
        engine::Object* o = Panel("LookPanel", {0, 0}, {1, 1});
        engine::Object* button = engine::ui::CreateUIObject("Button", o);
        engine::ui::Place(button, {1, 0}, {1, 0}, {1, 0}, {200, 100});
        button->AddComponent<engine::ui::Image>();
        return o->AddComponent<TouchLookPanel>();
    }
};

struct LookCase {
    std::string name;
    float sensitivity;
    bool invertY;
    float rightScreenRatio;
    Vector2 press, drag;
    Vector2 turned;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class LookTable : public TouchLookPanelTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookTable, TurnsTheCameraByTheDrag) {
    const LookCase& c = GetParam();
    CameraController* rig = MakeCamera();
    TouchLookPanel* panel = MakePanel();
    panel->sensitivity = c.sensitivity;
    panel->invertY = c.invertY;
    panel->rightScreenRatio = c.rightScreenRatio;
    rt.Step(1.0 / 60);  // the panel starts and finds the controller
    pointer.MoveTo(c.press);
    pointer.Press();
    pointer.MoveTo(c.drag);
    pointer.MoveTo(c.drag + Vector2{10, 0});
    pointer.Release();
    const Vector2 expected = c.turned;
    EXPECT_NEAR(Turned(*rig).x, expected.x, 1e-4);
    EXPECT_NEAR(Turned(*rig).y, expected.y, 1e-4);
    EXPECT_FALSE(panel->_isActive) << "the release ends the drag";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Presses, LookTable,
    ::testing::Values(
        //       name                                       sens  invertY right  press        drag         turned
        LookCase{"DragUpTurnsDownWhenInverted",             0.1f, true,   0.5f,  {900, 300},  {920, 340},  {3, -4}},
        LookCase{"DragUpTurnsUpWhenNotInverted",            0.1f, false,  0.5f,  {900, 300},  {920, 340},  {3, 4}},
        LookCase{"SensitivityScalesTheTurn",                0.5f, true,   0.5f,  {900, 300},  {920, 340},  {15, -20}},
        LookCase{"PressOnTheLeftHalfDoesNotTurn",           0.1f, true,   0.5f,  {300, 300},  {340, 340},  {0, 0}},
        LookCase{"PressOutsideANarrowRightPartDoesNotTurn", 0.1f, true,   0.25f, {900, 300},  {940, 340},  {0, 0}},
        LookCase{"PressOnAButtonOverThePanelDoesNotTurn",   0.1f, true,   0.5f,  {1200, 50},  {1150, 300}, {0, 0}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(TouchLookPanelTest, SensitivityStaysWithinItsLimits) {
    TouchLookPanel* panel = MakePanel();
    panel->SetSensitivity(5);
    EXPECT_FLOAT_EQ(panel->sensitivity, 1);
    panel->SetSensitivity(0);
    EXPECT_FLOAT_EQ(panel->sensitivity, 0.01f);
    panel->SetSensitivity(0.3f);
    EXPECT_FLOAT_EQ(panel->sensitivity, 0.3f);
    panel->ToggleInvertY(false);
    EXPECT_FALSE(panel->invertY);
}

TEST_F(TouchLookPanelTest, LooksForTheControllerQuietlyAndAgainWhenItGoes) {
    engine::ScopedLogCapture logs;
    MakePanel();
    rt.StepSeconds(10);  // no camera for a long time
    EXPECT_EQ(logs.Count("TouchLookPanel: 开始持续查找主相机和 CameraController..."), 1);
    EXPECT_EQ(logs.Count("TouchLookPanel: 未找到主相机，继续尝试..."), 1)
        << "said once, not every 0.5 s";

    CameraController* first = MakeCamera();
    rt.StepSeconds(0.6);
    EXPECT_EQ(logs.Count("TouchLookPanel: 成功找到 CameraController 组件。"), 1);

    // The character's camera rig goes and a new one comes.
    rt.DestroyImmediate(first->gameObject());
    rt.StepSeconds(2);
    EXPECT_EQ(logs.Count("TouchLookPanel: 未找到主相机，继续尝试..."), 2);
    CameraController* second = MakeCamera();
    rt.StepSeconds(0.6);
    EXPECT_EQ(logs.Count("TouchLookPanel: 成功找到 CameraController 组件。"), 2);
    pointer.MoveTo({900, 300});
    pointer.Press();
    pointer.MoveTo({920, 300});
    EXPECT_NEAR(Turned(*second).x, 20 * 0.1f, 1e-4) << "the new rig turns";
    EXPECT_EQ(logs.Count("TouchLookPanel: 开始持续查找主相机和 CameraController..."), 1);
}

}  // namespace
}  // namespace touch_testing
