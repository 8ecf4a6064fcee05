// SPDX-License-Identifier: MIT
// The orbit camera around a focus: where it stands for its targets, which
// drags and wheel turns reach it (only over the interface's background), the
// pitch and zoom limits, and the lowest height.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/world/orbit/CameraSurroundingView.h"

namespace Velmara3D::Functions::CameraControl {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Drives an orbit camera with injected mouse input and compares its place with one computed afresh
// from the camera's own public targets. The fixture lays a button over a full-screen background,
// since the element under the pointer decides whether input reaches the camera. Input is queued
// first and then one frame is stepped, so each helper call leaves the camera up to date for the
// checks that follow. The targets start at pitch 45, yaw 45 and distance 10.
constexpr double kFrame = 1.0 / 60;
constexpr Vector2 kOverBackground{640, 360};
// The middle of the 100 by 100 button. The background covers this point as well, so the button has
// to win here for the input to be withheld.
constexpr Vector2 kOverButton{50, 50};

class CameraSurroundingViewTest : public ::testing::Test {
  protected:
    // The mouse is a reference into the runtime's input, so it can only be bound once the runtime
    // exists.
    CameraSurroundingViewTest() : mouse(engine::input::Input(rt).AddMouse()) {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Object* canvasObject = engine::ui::CreateUIObject("Canvas", nullptr);
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        engine::Object* background = engine::ui::CreateUIObject("Background", canvasObject);
        engine::ui::Place(background, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        background->AddComponent<engine::ui::Image>();
        engine::Object* button = engine::ui::CreateUIObject("Button", canvasObject);
        engine::ui::Place(button, {0, 0}, {0, 0}, {0, 0}, {100, 100});
        button->AddComponent<engine::ui::Image>();

        focus = engine::Object::Create("Focus");
        focus->transform().SetPosition({10, 2, 5});
        view = engine::Object::Create("Camera")->AddComponent<CameraSurroundingView>();
        view->viewFocus = focus;
        view->canvas = canvas;
        // A first frame without input lets the camera take its place, so tests start from a
        // settled pose.
        Frame([](auto&) {});
    }

    // Copies the callback into the queue and runs exactly one frame, so everything injected in one
    // call counts as the same frame's input.
    void Frame(std::function<void(engine::input::Mouse&)> inject) {
        engine::input::InputRuntime(rt).QueueInput([this, inject](auto&) { inject(mouse); });
        rt.Step(kFrame);
    }
    // Moves to `from`, presses the left button there, then moves by `by` in
    // one frame and releases.
    void Drag(Vector2 from, Vector2 by) {
        // The move to the start gets a frame of its own, before the press, so the way there is not
        // part of the drag.
        Frame([from](auto& m) { m.InjectMoveTo(from); });
        Frame([](auto& m) { m.InjectButton("leftButton", true); });
        Frame([from, by](auto& m) { m.InjectMoveTo(from + by); });
        Frame([](auto& m) { m.InjectButton("leftButton", false); });
    }
    // Moves and scrolls in the same frame; no button is down, so the move itself turns nothing.
    void Wheel(Vector2 at, float notches) {
        Frame([at, notches](auto& m) {
            m.InjectMoveTo(at);
            m.InjectScroll({0, notches});
        });
    }
    // With all angles at 0 and distance 10, a focus at (10, 2, 5) gives (10, 2, -5). Pivot offset
    // and lowest height are left out, so tests of those add their own part.
    Vector3 ExpectedPosition() const {
        return focus->transform().position() +
               Quaternion::Euler(view->targetX, view->targetY, view->targetZ) * Vector3{0, 0, -1} *
                   view->targetDistance;
    }
    void ExpectAt(Vector3 expected) {
        const Vector3 p = view->transform().position();
        EXPECT_NEAR(p.x, expected.x, 1e-3);
        EXPECT_NEAR(p.y, expected.y, 1e-3);
        EXPECT_NEAR(p.z, expected.z, 1e-3);
    }

    // Declared before the mouse reference, because members are initialised in this order and the
    // reference comes out of the runtime.
    engine::Runtime rt;
    engine::input::Mouse& mouse;
    engine::Object* focus = nullptr;
    CameraSurroundingView* view = nullptr;
};

TEST_F(CameraSurroundingViewTest, StandsBehindTheFocusAndLooksAtItInTheSameFrame) {
    ExpectAt(ExpectedPosition());
    const Vector3 toFocus =
        (focus->transform().position() - view->transform().position()).Normalized();
    // A dot product above 0.9999 allows less than one degree between the view direction and the
    // focus.
    EXPECT_GT(Vector3::Dot(view->transform().forward(), toFocus), 0.9999f);
    EXPECT_NEAR(Vector3::Distance(view->transform().position(), focus->transform().position()), 10,
                1e-3);

    // No smoothing: new targets and a moved focus are followed at once.
    view->targetY = 200;
    view->targetDistance = 20;
    focus->transform().SetPosition({-3, 1, 0});
    Frame([](auto&) {});
    ExpectAt(ExpectedPosition());
}

TEST_F(CameraSurroundingViewTest, DragsOverTheBackgroundTurnIt) {
    Drag(kOverBackground, {100, 10});  // "Mouse X" 10, "Mouse Y" 1
    // Each axis unit is worth 7 degrees: 10 units add 70 to the yaw, and 1 unit upward takes 7 off
    // the pitch.
    EXPECT_FLOAT_EQ(view->targetY, 45 + 70);
    EXPECT_FLOAT_EQ(view->targetX, 45 - 7);
    ExpectAt(ExpectedPosition());
}

TEST_F(CameraSurroundingViewTest, ADragThatBeganOnAButtonDoesNotTurnIt) {
    Frame([](auto& m) { m.InjectMoveTo(kOverButton); });
    Frame([](auto& m) { m.InjectButton("leftButton", true); });
    Frame([](auto& m) { m.InjectMoveTo(kOverBackground); });
    // This move starts and ends over the background with the button still held, so it shows that
    // the place of the press decides, not where the pointer is now.
    Frame([](auto& m) { m.InjectMoveTo(kOverBackground + Vector2{100, 0}); });
    EXPECT_FLOAT_EQ(view->targetY, 45);
    EXPECT_FLOAT_EQ(view->targetX, 45);
}

TEST_F(CameraSurroundingViewTest, PitchStopsAtItsLimitsAndYawDoesNot) {
    Drag(kOverBackground, {0, -200});  // "Mouse Y" -20: pitch + 140
    // 45 + 140 would be 185, so the pitch stops at 85. The next drag would take it to 85 - 280 =
    // -195, and it stops at 5.
    EXPECT_FLOAT_EQ(view->targetX, 85);
    Drag(kOverBackground, {0, 400});
    EXPECT_FLOAT_EQ(view->targetX, 5);
    Drag(kOverBackground, {1000, 0});
    // The yaw is neither limited nor wrapped to 360. The drag counts in full even though it ends
    // at x 1640, beyond the screen's width of 1280.
    EXPECT_FLOAT_EQ(view->targetY, 45 + 700);
}

TEST_F(CameraSurroundingViewTest, TheWheelOverTheBackgroundZoomsWithinItsLimits) {
    Wheel(kOverBackground, 1);  // away from the user: nearer
    // One notch is worth 4 here: 10 becomes 6. The second would give 2 and stops at 5; twenty
    // notches back would give 85 and stop at 40.
    EXPECT_FLOAT_EQ(view->targetDistance, 6);
    Wheel(kOverBackground, 1);
    EXPECT_FLOAT_EQ(view->targetDistance, 5);
    Wheel(kOverBackground, -20);
    EXPECT_FLOAT_EQ(view->targetDistance, 40);
    // Three notches nearer would have shown, as the distance is at its far limit and free to
    // shrink.
    Wheel(kOverButton, 3);
    EXPECT_FLOAT_EQ(view->targetDistance, 40) << "not over another element";
    view->scrollSensitivity = 0.5f;
    Wheel(kOverBackground, 1);
    // At a sensitivity of 0.5 a notch is worth 2, so 40 becomes 38.
    EXPECT_FLOAT_EQ(view->targetDistance, 38);
    ExpectAt(ExpectedPosition());
}

TEST_F(CameraSurroundingViewTest, NeverGoesBelowTheLowestHeight) {
    focus->transform().SetPosition({0, -2, 0});
    view->targetX = 5;
    Frame([](auto&) {});
    const Vector3 orbit = ExpectedPosition();
    // Makes sure the case is a real one: at pitch 5 the camera is less than 1 above a focus at -2,
    // so the unlimited orbit lies below 0.3.
    ASSERT_LT(orbit.y, 0.3f);
    // Only the height is raised; x and z stay on the orbit, so the camera is then nearer to the
    // focus than its target distance.
    ExpectAt({orbit.x, 0.3f, orbit.z});
}

TEST_F(CameraSurroundingViewTest, PivotOffsetFollowsTheCamerasAxesOfTheFrameBefore) {
    view->pivotOffset = {1, 0, 0};
    Frame([](auto&) {});  // the camera already faces Euler(45, 45, 0)
    const Quaternion turn = Quaternion::Euler(45, 45, 0);
    ExpectAt(ExpectedPosition() + turn * Vector3{1, 0, 0});

    view->targetY = 135;
    Frame([](auto&) {});  // this frame's turn applies to the offset next frame
    // The orbit part already uses yaw 135, while the offset is still turned by the old 45 degrees.
    // Turning both by the new yaw would fail here.
    ExpectAt(ExpectedPosition() + turn * Vector3{1, 0, 0});
}

TEST_F(CameraSurroundingViewTest, WithoutAFocusTheCameraStays) {
    view->viewFocus = nullptr;
    // A place far off the old orbit, so a camera still following its former focus would be seen to
    // jump.
    view->transform().SetPosition({1, 50, 1});
    Frame([](auto&) {});
    ExpectAt({1, 50, 1});
}

}  // namespace
}  // namespace Velmara3D::Functions::CameraControl
