// SPDX-License-Identifier: MIT
// The gesture system over the runtime's touchscreen and mouse: which fingers
// it tracks from frame to frame, which it hands to gestures, and the values
// that the orbit cameras read from one frame of touches (one finger orbits,
// two fingers pinch and pan, the wheel acts as a pinch, other counts and
// fingers that began on a button are left out).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/gesture/GestureSystem.h"
#include "engine/gesture/Gestures.h"
#include "engine/input/InputRuntimeSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::gesture {
namespace {

using input::TouchPhase;

constexpr double kFrame = 1.0 / 60;

class GestureSystemTest : public ::testing::Test {
  protected:
    GestureSystemTest()
        : gestures(GestureSystem::Of(rt)),
          screen(input::Input(rt).AddTouchscreen()),
          mouse(input::Input(rt).AddMouse()) {
        Screen::width = 1280;
        Screen::height = 720;
        Screen::dpi = GestureSystem::kReferenceDpi;
        subscription = gestures.onGesture.Subscribe(
            [this](const std::vector<Finger>& fingers) { calls.push_back(fingers); });
    }
    ~GestureSystemTest() override { Screen::dpi = 96; }

    void Frame(std::function<void()> inject = {}) {
        calls.clear();
        if (inject) input::InputRuntime(rt).QueueInput([inject](auto&) { inject(); });
        rt.Step(kFrame);
    }
    void Touch(int id, TouchPhase phase, Vector2 at) { screen.InjectTouch(id, phase, at); }

    // A button over the lower left corner of the screen (0..200, 0..100).
    void AddButton() {
        Object* canvas = ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<ui::Canvas>();
        Object* button = ui::CreateUIObject("Button", canvas);
        ui::Place(button, {0, 0}, {0, 0}, {0, 0}, {200, 100});
        button->AddComponent<ui::Image>();
    }

    Runtime rt;
    GestureSystem& gestures;
    input::Touchscreen& screen;
    input::Mouse& mouse;
    std::vector<std::vector<Finger>> calls;
    Subscription subscription;
};

TEST_F(GestureSystemTest, FollowsAFingerFromDownToUp) {
    Frame([&] { Touch(7, TouchPhase::Began, {300, 300}); });
    ASSERT_EQ(gestures.fingers().size(), 1u);
    Finger f = gestures.fingers()[0];
    EXPECT_EQ(f.index, 7);
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.ScreenDelta(), Vector2(0, 0));
    ASSERT_EQ(calls.size(), 1u);

    Frame([&] { Touch(7, TouchPhase::Moved, {320, 310}); });
    f = gestures.fingers()[0];
    EXPECT_FALSE(f.down);
    EXPECT_EQ(f.startScreenPosition, Vector2(300, 300));
    EXPECT_EQ(f.ScreenDelta(), Vector2(20, 10));
    EXPECT_NEAR(f.age, kFrame, 1e-9);

    Frame();
    EXPECT_EQ(gestures.fingers()[0].ScreenDelta(), Vector2(0, 0)) << "a still finger";
    EXPECT_EQ(calls.size(), 1u) << "a still finger is still a gesture";

    Frame([&] { Touch(7, TouchPhase::Ended, {320, 310}); });
    ASSERT_EQ(gestures.fingers().size(), 1u);
    EXPECT_TRUE(gestures.fingers()[0].up);
    EXPECT_TRUE(gestures.GetFingers().empty()) << "lifted fingers are left out by default";
    EXPECT_EQ(gestures.GetFingers(true, false).size(), 1u);
    EXPECT_TRUE(calls.empty()) << "no finger and no wheel: no gesture";

    Frame();
    EXPECT_TRUE(gestures.fingers().empty());
}

TEST_F(GestureSystemTest, TheMouseIsAFingerOnlyWhileNoTouchIsDown) {
    Frame([&] {
        mouse.InjectMoveTo({400, 200});
        mouse.InjectButton("leftButton", true);
    });
    ASSERT_EQ(gestures.fingers().size(), 1u);
    EXPECT_TRUE(gestures.fingers()[0].isMouse());
    Frame([&] { mouse.InjectMoveTo({430, 180}); });
    EXPECT_EQ(gestures.fingers()[0].ScreenDelta(), Vector2(30, -20));

    // A touch goes down: the mouse finger lifts, so nothing counts twice.
    Frame([&] { Touch(1, TouchPhase::Began, {430, 180}); });
    ASSERT_EQ(gestures.fingers().size(), 2u);
    EXPECT_TRUE(gestures.fingers()[0].isMouse() && gestures.fingers()[0].up);
    // The touch lifts: the held button is a finger again from that frame on.
    Frame([&] { Touch(1, TouchPhase::Ended, {430, 180}); });
    ASSERT_EQ(gestures.GetFingers().size(), 1u);
    EXPECT_TRUE(gestures.GetFingers()[0].isMouse() && gestures.GetFingers()[0].down);
    Frame();
    ASSERT_EQ(gestures.fingers().size(), 1u);
    EXPECT_TRUE(gestures.fingers()[0].isMouse());

    gestures.useMouse = false;
    Frame();
    EXPECT_TRUE(gestures.GetFingers().empty());
}

TEST_F(GestureSystemTest, AFingerThatBeganOnAButtonStaysMarkedUntilItLifts) {
    AddButton();
    Frame([&] {
        Touch(1, TouchPhase::Began, {100, 50});
        Touch(2, TouchPhase::Began, {600, 400});
    });
    Frame([&] { Touch(1, TouchPhase::Moved, {700, 500}); });  // off the button
    ASSERT_EQ(gestures.fingers().size(), 2u);
    EXPECT_TRUE(gestures.fingers()[0].startedOverGui);
    EXPECT_FALSE(gestures.fingers()[1].startedOverGui);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 1u);
    EXPECT_EQ(calls[0][0].index, 2);
    EXPECT_EQ(gestures.GetFingers(false).size(), 2u);
}

TEST_F(GestureSystemTest, ScaledMovementFollowsTheScreenDensity) {
    Screen::dpi = 2 * GestureSystem::kReferenceDpi;
    Frame([&] { Touch(1, TouchPhase::Began, {100, 100}); });
    Frame([&] { Touch(1, TouchPhase::Moved, {140, 120}); });
    EXPECT_EQ(gestures.fingers()[0].ScaledDelta(), Vector2(20, 10));
}

TEST_F(GestureSystemTest, RequiredCountGivesAllOrNothing) {
    Frame([&] {
        Touch(1, TouchPhase::Began, {100, 300});
        Touch(2, TouchPhase::Began, {200, 300});
    });
    EXPECT_EQ(gestures.GetFingers(true, true, 2).size(), 2u);
    EXPECT_TRUE(gestures.GetFingers(true, true, 1).empty());
}

// One frame of finger moves (a finger that begins in the lower left corner
// begins on the button), from positions held in the frame before, and what
// the orbit cameras read from the gesture of that frame.
struct Move {
    int id;
    Vector2 from, to;
};
struct OrbitCase {
    std::string name;
    std::vector<Move> moves;
    float wheelNotches;
    std::size_t gestureFingers;  // fingers handed to the gesture
    float pinchScale;            // without the wheel
    float pinchRatio;            // with the wheel at sensitivity 0.1
    Vector2 scaledDelta;         // average movement
    Vector2 mouseAt{640, 360};   // where the mouse pointer is
};
void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.name; }

class OrbitGestureTable : public GestureSystemTest,
                          public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitGestureTable, HandsTheCameraTheseValues) {
    const OrbitCase& c = GetParam();
    AddButton();
    Frame([&] {
        for (const Move& m : c.moves) Touch(m.id, TouchPhase::Began, m.from);
    });
    Frame([&] {
        for (const Move& m : c.moves) Touch(m.id, TouchPhase::Moved, m.to);
        mouse.InjectMoveTo(c.mouseAt);
        if (c.wheelNotches != 0) mouse.InjectScroll({0, c.wheelNotches});
    });
    if (calls.empty()) {
        EXPECT_EQ(c.gestureFingers, 0u);
        EXPECT_EQ(c.pinchRatio, 1) << "a wheel turn that counts raises a gesture";
        return;
    }
    const std::vector<Finger>& fingers = calls[0];
    EXPECT_EQ(fingers.size(), c.gestureFingers);
    EXPECT_NEAR(PinchScale(fingers), c.pinchScale, 1e-4);
    EXPECT_NEAR(PinchRatioWithWheel(fingers, 0.1f), c.pinchRatio, 1e-4);
    EXPECT_NEAR(ScaledDelta(fingers).x, c.scaledDelta.x, 1e-4);
    EXPECT_NEAR(ScaledDelta(fingers).y, c.scaledDelta.y, 1e-4);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Overview, OrbitGestureTable,
    ::testing::Values(
        //        name                                            moves (id, from, to)                                         wheel fingers scale  ratio     scaled delta
        OrbitCase{"OneFingerOrbits",                              {{1, {600, 400}, {630, 380}}},                               0,    1,      1,     1,        {30, -20}},
        OrbitCase{"TwoFingersSpreadZoomIn",                       {{1, {500, 400}, {450, 400}}, {2, {700, 400}, {750, 400}}},  0,    2,      1.5f,  1 / 1.5f, {0, 0}},
        OrbitCase{"TwoFingersWithinFivePercentPanOnly",           {{1, {500, 400}, {509, 420}}, {2, {700, 400}, {711, 420}}},  0,    2,      1.01f, 1 / 1.01f, {10, 20}},
        OrbitCase{"ThreeFingersReachTheCameraAsThree",            {{1, {500, 400}, {510, 400}}, {2, {700, 400}, {710, 400}},
                                                                   {3, {600, 500}, {610, 500}}},                               0,    3,      1,     1,        {10, 0}},
        OrbitCase{"AFingerFromAButtonIsLeftOut",                  {{1, {100, 50}, {500, 400}}, {2, {700, 400}, {720, 400}}},   0,    1,      1,     1,        {20, 0}},
        OrbitCase{"OnlyAFingerFromAButtonIsNoGesture",            {{1, {100, 50}, {500, 400}}},                                0,    0,      1,     1,        {0, 0}},
        OrbitCase{"TheWheelAwayFromTheUserZoomsInWithoutFingers", {},                                                          1,    0,      1,     1 / 1.1f, {0, 0}},
        OrbitCase{"TheWheelTowardTheUserZoomsOut",                {},                                                          -1,   0,      1,     1.1f,     {0, 0}},
        OrbitCase{"TheWheelOverAButtonIsNoPinch",                 {},                                                          1,    0,      1,     1,        {0, 0}, {100, 50}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace engine::gesture
