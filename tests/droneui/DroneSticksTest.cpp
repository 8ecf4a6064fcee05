// SPDX-License-Identifier: MIT
// The drone's on-screen sticks: reading the knob with its dead zone, the
// knob following a drag within the stick's travel with its snap zones, and
// the ways a stick or the gimbal slider comes back to the centre.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/drone/input/SimuYoke.h"
#include "src/drone/input/SliderYoke.h"
#include "src/drone/input/YokeHandler.h"

namespace {

using namespace Tolvik::VavodIdudazore;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60;

class DroneSticksTest : public ::testing::Test {
  protected:
    // Lays out a 200 px stick whose centre lies at a known screen point, so the expected knob
    // positions follow by subtraction: a pointer at (340, 250) is 40 right of and 50 above it.
    DroneSticksTest() {
        engine::Object* canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* base = engine::ui::CreateUIObject("Stick", canvas);
        // The stick's centre at screen (300, 200).
        engine::ui::Place(base, {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 200});
        stick = base->AddComponent<SimuYoke>();
        // Knob travel in pixels for full deflection on an axis, so 60 px reads as 0.6.
        stick->range = 100;
        engine::Object* knob = engine::ui::CreateUIObject("Knob", base);
        engine::ui::Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
        // Stick and knob refer to each other: the stick reads the knob's position, and the knob's
        // handler needs the stick for its centre and travel.
        stick->handler = knob;
        handler = knob->AddComponent<YokeHandler>();
        handler->simuYoke = stick;
        // Snap distance in pixels: an offset of 5 is pulled onto the axis, while 40 is left alone.
        handler->magnetX = 8;
        handler->magnetY = 8;
        rt.Step(kFrame);
    }
    // Measured from the stick's centre, so a centred knob is at (0, 0).
    Vector2 Knob() const { return engine::ui::GetRectTransform(stick->handler.get())->anchoredPosition(); }
    void PlaceKnob(Vector2 at) { engine::ui::GetRectTransform(stick->handler.get())->SetAnchoredPosition(at); }
    // Calls the drag handler directly with a screen position. The knob moves at once, but the
    // stick's values follow only with the next frame.
    void DragTo(Vector2 screen) {
        engine::ui::PointerEventData data;
        data.position = screen;
        handler->OnDrag(data);
    }

    engine::Runtime rt;
    SimuYoke* stick = nullptr;
    YokeHandler* handler = nullptr;
};

// Goes round the drag handler by placing the knob directly, so the snap seen here is the stick's
// own dead zone and not the handler's magnet.
TEST_F(DroneSticksTest, AKnobInsideTheDeadZoneReadsZeroAndSnapsOntoTheAxis) {
    PlaceKnob({1, 60});  // 1 px of a 100 px travel: 0.01, below the dead zone 0.02
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(stick->valueX, 0);
    EXPECT_FLOAT_EQ(stick->valueY, 0.6f);
    // The reading frame also moves the knob: x goes from 1 to 0, so the picture agrees with the
    // value.
    EXPECT_FLOAT_EQ(Knob().x, 0);
    EXPECT_FLOAT_EQ(Knob().y, 60);
    PlaceKnob({-2, -100});  // exactly the dead zone counts
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(stick->valueX, -0.02f);
    EXPECT_FLOAT_EQ(stick->valueY, -1);
}

TEST_F(DroneSticksTest, DraggingFollowsThePointerWithinTheTravelAndSnapsNearTheAxes) {
    struct Row {
        Vector2 pointer;  // screen
        Vector2 knob;     // anchored
    };
    // The axes are limited and snapped separately. (100, -50) is (-200, -250) from the centre and
    // stops at the corner (-100, -100), not on a circle. (305, 130) is (5, -70), and only x is
    // within 8 and snaps; (296, 206) is (-4, 6), so both do.
    for (const Row& r : {Row{{340, 250}, {40, 50}}, Row{{500, 200}, {100, 0}}, Row{{305, 130}, {0, -70}},
                         Row{{100, -50}, {-100, -100}}, Row{{296, 206}, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << r.pointer.x << "," << r.pointer.y);
        DragTo(r.pointer);
        EXPECT_NEAR(Knob().x, r.knob.x, 1e-3);
        EXPECT_NEAR(Knob().y, r.knob.y, 1e-3);
    }
}

// Runs the same deflection three times and undoes it in three ways: pointer up, end of the drag,
// and disabling the stick.
TEST_F(DroneSticksTest, ReleasingEndingTheDragOrDisablingCentresTheStick) {
    engine::ui::PointerEventData data;
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        stick->SetEnabled(true);
        stick->OnPointerDown(data);
        EXPECT_TRUE(stick->inControl);
        DragTo({360, 260});
        rt.Step(kFrame);
        EXPECT_FLOAT_EQ(stick->valueX, 0.6f);
        if (way == 0) {
            stick->OnPointerUp(data);
            EXPECT_FALSE(stick->inControl);
        }
        if (way == 1) handler->OnEndDrag(data);
        if (way == 2) stick->SetEnabled(false);
        // Releasing and ending the drag are checked after a frame. Disabling must centre the stick
        // within SetEnabled itself, so no frame is run for it.
        if (way != 2) rt.Step(kFrame);
        EXPECT_FLOAT_EQ(stick->valueX, 0);
        EXPECT_FLOAT_EQ(stick->valueY, 0);
        EXPECT_FLOAT_EQ(Knob().x, 0);
        EXPECT_FLOAT_EQ(Knob().y, 0);
    }
}

// The yoke copies the slider's value in a frame and, when let go, drives the slider itself back,
// so that both end at 0.
TEST_F(DroneSticksTest, TheGimbalSliderFollowsItsSliderAndReturnsToZeroWhenLetGo) {
    engine::Object* o = engine::ui::CreateUIObject("Slider", nullptr);
    auto* slider = o->AddComponent<engine::ui::Slider>();
    // The range must lie on both sides of zero, since zero is the rest position and -0.7 is a
    // valid deflection.
    slider->SetRange(-1, 1);
    auto* yoke = o->AddComponent<SliderYoke>();
    yoke->slider = slider;
    slider->SetValue(-0.7f);
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(yoke->value, -0.7f);
    engine::ui::PointerEventData data;
    yoke->OnPointerUp(data);
    rt.Step(kFrame);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(yoke->value, 0);
    slider->SetValue(0.5f);
    // As with the stick, disabling resets at once; the check follows without a frame.
    yoke->SetEnabled(false);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
