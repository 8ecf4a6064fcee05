// SPDX-License-Identifier: MIT
// The virtual stick driven by the event system's pointer: one table of
// presses and drags with the value, base and knob each must give, then the
// release and the stick's settings.

#include <cmath>
#include <string>

#include "TouchFixture.h"
#include "src/input/touch/OnScreenYoke.h"

namespace touch_testing {
namespace {

using engine::Vector2;

// Drives one virtual stick with presses, drags and releases, and compares its value with the
// positions of its base and knob. MakeStick builds the objects and wakes the stick; each test then
// adjusts settings and moves the fixture's pointer. Pointer positions are screen pixels, while the
// base and knob are measured in canvas units relative to their parents, so the canvas scale enters
// between the two. The table covers held drags, and the remaining tests cover release and the
// limits of the setters.
class OnScreenYokeTest : public TouchFixture {
  protected:
    // A 300 x 300 stick in the middle of the screen with a centred 100 x 100
    // base and a knob on it; `showOnlyWhenPressed` is set before it wakes.
    OnScreenYoke* MakeStick(float canvasScale = 1, bool showOnlyWhenPressed = false) {
        canvas->SetScaleFactor(canvasScale);
        engine::Object* area = Panel("Stick", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
        base = engine::ui::CreateUIObject("Background", area);
        engine::ui::Place(base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        knob = engine::ui::CreateUIObject("Handle", base);
        engine::ui::Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
        // While the object is inactive the new component does not wake, so its base, knob and
        // visibility flag are all in place when SetActive(true) runs. Adding it to an active
        // object would wake it with those fields unset.
        area->SetActive(false);
        auto* stick = area->AddComponent<OnScreenYoke>();
        stick->background = base;
        stick->handle = knob;
        stick->showOnlyWhenPressed = showOnlyWhenPressed;
        area->SetActive(true);
        return stick;
    }
    // With centred anchors and pivots, (0, 0) means centred on the parent. The knob is a child of
    // the base, so its offset does not include any movement of the base.
    Vector2 Anchored(engine::Object* o) {
        return engine::ui::GetRectTransform(o)->anchoredPosition();
    }

    // Both stay null until MakeStick has run, so a test must call it before reading positions.
    engine::Object* base = nullptr;
    engine::Object* knob = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct StickCase {
    std::string name;
    StickType type;
    AxisOptions axes;
    float deadZone;
    float range;
    float canvasScale;
    Vector2 press, drag;  // screen pixels; the stick's centre is (640, 360)
    Vector2 value;        // inputValue while held at `drag`
    Vector2 base;         // the base's anchored position then
    Vector2 knob;         // the knob's anchored position then
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

// The base fixture already derives from testing::Test, so only the parameter interface is mixed
// in; TestWithParam would bring in a second Test base.
class StickTable : public OnScreenYokeTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTable, DeflectsAsTheFingerPulls) {
    const StickCase& c = GetParam();
    OnScreenYoke* stick = MakeStick(c.canvasScale);
    // These fields are written after the stick has woken, so the rows hold only if it reads them
    // when the pointer acts. Writing them directly also bypasses the setters' range handling.
    stick->stickType = c.type;
    stick->axisOptions = c.axes;
    stick->deadZone = c.deadZone;
    stick->movementRange = c.range;
    pointer.MoveTo(c.press);
    pointer.Press();
    pointer.MoveTo(c.drag);
    // With a range of 0, dividing the 100 pixel pull by the range would give infinity; that row
    // must read zero instead.
    EXPECT_TRUE(std::isfinite(stick->inputValue.x) && std::isfinite(stick->inputValue.y));
    // The pull is divided by the canvas scale and then by the range: 50 pixels at scale 2 are 25
    // units, and 25 / 50 = 0.5. A 12 pixel pull gives 0.24, which is below the dead zone of 0.3
    // and reads as 0.
    ExpectNear(stick->inputValue, c.value, "value");
    EXPECT_LE(stick->inputValue.Magnitude(), 1 + 1e-5);
    // A dynamic base takes up the excess: a pull of 100 with range 50 moves it by 50. A floating
    // base moves to the press, so (700, 400) puts it (60, 40) from the centre.
    ExpectNear(Anchored(base), c.base, "base");
    ExpectNear(Anchored(knob), c.knob, "knob");
}

constexpr Vector2 kCentre{640, 360};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Drags, StickTable,
    ::testing::Values(
        //        name                                  type                 axes                      dead  range scale press    drag        value         base      knob
        StickCase{"TwiceTheRangeGivesLengthOne",        StickType::Fixed,    AxisOptions::Both,        0,    50,   1,    kCentre, {740, 360}, {1, 0},       {0, 0},   {50, 0}},
        StickCase{"DynamicBaseFollowsByOneRange",       StickType::Dynamic,  AxisOptions::Both,        0,    50,   1,    kCentre, {740, 360}, {1, 0},       {50, 0},  {50, 0}},
        StickCase{"FloatingBaseJumpsUnderThePress",     StickType::Floating, AxisOptions::Both,        0,    50,   1,    {700, 400}, {730, 400}, {0.6f, 0},  {60, 40}, {30, 0}},
        StickCase{"DragWithinTheDeadZoneReadsStill",    StickType::Fixed,    AxisOptions::Both,        0.3f, 50,   1,    kCentre, {652, 360}, {0, 0},       {0, 0},   {0, 0}},
        StickCase{"HorizontalStickDraggedUpReadsStill", StickType::Fixed,    AxisOptions::Horizontal,  0,    50,   1,    kCentre, {640, 400}, {0, 0},       {0, 0},   {0, 0}},
        StickCase{"VerticalStickKeepsOnlyY",            StickType::Fixed,    AxisOptions::Vertical,    0,    50,   1,    kCentre, {660, 385}, {0, 0.5f},    {0, 0},   {0, 25}},
        StickCase{"InsideTheRangeReadsAsPulled",        StickType::Fixed,    AxisOptions::Both,        0,    50,   1,    kCentre, {670, 320}, {0.6f, -0.8f}, {0, 0},  {30, -40}},
        StickCase{"CanvasScaleWidensTheRangeOnScreen",  StickType::Fixed,    AxisOptions::Both,        0,    50,   2,    kCentre, {690, 360}, {0.5f, 0},    {0, 0},   {25, 0}},
        StickCase{"ZeroRangeReadsStillNotInfinite",     StickType::Dynamic,  AxisOptions::Both,        0,    0,    1,    kCentre, {740, 360}, {0, 0},       {0, 0},   {0, 0}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST_F(OnScreenYokeTest, ReleaseCentresTheKnobAndHidesTheBaseWhenAsked) {
    OnScreenYoke* stick = MakeStick(1, true);
    EXPECT_FALSE(base->activeSelf());
    pointer.MoveTo(kCentre);
    pointer.Press();
    EXPECT_TRUE(base->activeSelf());
    // Only the sign is checked after this pull, so the test does not depend on the stick's default
    // range.
    pointer.MoveTo({700, 360});
    EXPECT_GT(stick->inputValue.x, 0);
    pointer.Release();
    EXPECT_EQ(stick->inputValue, Vector2(0, 0));
    EXPECT_EQ(Anchored(knob), Vector2(0, 0));
    EXPECT_FALSE(base->activeSelf());
}

TEST_F(OnScreenYokeTest, SettingsKeepTheirRanges) {
    OnScreenYoke* stick = MakeStick();
    // A negative range loses its sign instead of becoming 0, whereas the dead zone below is
    // clamped to 0..1.
    stick->SetMovementRange(-30);
    EXPECT_EQ(stick->MovementRange(), 30);
    stick->SetDeadZone(1.5f);
    EXPECT_EQ(stick->DeadZone(), 1);
    stick->SetDeadZone(-0.5f);
    EXPECT_EQ(stick->DeadZone(), 0);
    // The dividing line is 1280 * 0.5 = 640 and belongs to the left side. With a ratio of 0.25 it
    // moves to 320, so x = 400 is no longer on the left.
    EXPECT_TRUE(stick->IsTouchInLeftHalfScreen({640, 10}));
    EXPECT_FALSE(stick->IsTouchInLeftHalfScreen({641, 10}));
    stick->screenDivisionRatio = 0.25f;
    EXPECT_FALSE(stick->IsTouchInLeftHalfScreen({400, 10}));
}

}  // namespace
}  // namespace touch_testing
