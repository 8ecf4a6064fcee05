// SPDX-License-Identifier: MIT
#include "InputTestSupport.h"
#include "engine/input/Touchscreen.h"

namespace engine::input::testing {
namespace {

// Tests the touchscreen device on its own, with a fixture that advances a clock and begins frames
// by hand, and then once through a whole input system. Tests inject touches after Frame and read
// the result either from the touch list or by control path. Starting a frame ages the touches:
// deltas go back to zero, a new touch becomes stationary and a lifted one is dropped, so the order
// of Frame and InjectTouch decides what is seen.
class TouchscreenTest : public ::testing::Test {
  protected:
    // Takes a length so that the tap test can hold a finger for a chosen time.
    void Frame(double seconds = 1.0 / 60) {
        time += seconds;
        screen.BeginFrame(time);
    }
    // Dereferences the resolved control directly, so the path must exist. Single-number controls
    // keep their value in x.
    float Read(const char* path) { return screen.Read(*screen.Resolve(path)).v.x; }

    Touchscreen screen;
    double time = 0;
};

TEST_F(TouchscreenTest, PhasesFollowTheFinger) {
    Frame();
    ASSERT_TRUE(screen.InjectTouch(3, TouchPhase::Began, {10, 10}));
    ASSERT_EQ(screen.Touches().size(), 1u);
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Began);
    // Without a new event the touch turns from Began to Stationary when the next frame begins.
    Frame();
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Stationary);
    // Two moves in one frame add up: from (10, 10) over (15, 12) to (20, 14) gives a delta of (10,
    // 4), not just the last step of (5, 2).
    screen.InjectTouch(3, TouchPhase::Moved, {15, 12});
    screen.InjectTouch(3, TouchPhase::Moved, {20, 14});
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(screen.Touches()[0].delta, Vector2(10, 4));
    EXPECT_FLOAT_EQ(Read("touch0/delta/x"), 10);
    EXPECT_FLOAT_EQ(Read("primaryTouch/delta/y"), 4);
    Frame();
    EXPECT_EQ(screen.Touches()[0].delta, Vector2(0, 0));
    EXPECT_FLOAT_EQ(Read("delta/x"), 0);
    // A lifted finger stays listed as Ended for the rest of the frame while "press" already reads
    // 0. The next frame removes it.
    screen.InjectTouch(3, TouchPhase::Ended, {20, 14});
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Read("press"), 0);
    Frame();
    EXPECT_TRUE(screen.Touches().empty());
}

TEST_F(TouchscreenTest, RefusesEventsThatDoNotFit) {
    Frame();
    EXPECT_FALSE(screen.InjectTouch(1, TouchPhase::Moved, {0, 0})) << "unknown finger";
    EXPECT_TRUE(screen.InjectTouch(1, TouchPhase::Began, {0, 0}));
    EXPECT_FALSE(screen.InjectTouch(1, TouchPhase::Began, {0, 0})) << "already down";
    // Finger 1 already holds one slot, so ids from 2 up to the maximum fill exactly the rest.
    for (int id = 2; id <= Touchscreen::kMaxTouches; ++id)
        EXPECT_TRUE(screen.InjectTouch(id, TouchPhase::Began, {}));
    EXPECT_FALSE(screen.InjectTouch(99, TouchPhase::Began, {})) << "every slot in use";
    // The finger is still listed until the next frame, but it accepts no more moves.
    screen.InjectTouch(1, TouchPhase::Ended, {});
    EXPECT_FALSE(screen.InjectTouch(1, TouchPhase::Moved, {})) << "lifted";
}

TEST_F(TouchscreenTest, PrimaryTouchIsTheFirstFingerUntilItLifts) {
    Frame();
    screen.InjectTouch(1, TouchPhase::Began, {1, 1});
    screen.InjectTouch(2, TouchPhase::Began, {2, 2});
    EXPECT_EQ(screen.PrimaryTouch()->id, 1);
    EXPECT_EQ(screen.Touches()[1].slot, 1);
    EXPECT_FLOAT_EQ(Read("touch1/position/x"), 2);
    EXPECT_FLOAT_EQ(Read("primaryTouch/position/x"), 1);
    screen.InjectTouch(1, TouchPhase::Ended, {1, 1});
    // This frame drops finger 1 and frees slot 0, while finger 2 keeps slot 1.
    Frame();
    EXPECT_FALSE(screen.PrimaryTouch()) << "the second finger does not take over";
    screen.InjectTouch(3, TouchPhase::Began, {3, 3});
    EXPECT_FALSE(screen.PrimaryTouch()) << "another finger is still down";
    // Finger 3 is second in the list but sits in slot 0: the list follows the order of landing,
    // not the slot number.
    EXPECT_EQ(screen.Touches()[1].slot, 0) << "the lowest free slot";
}

TEST_F(TouchscreenTest, ShortStillTouchIsATap) {
    struct Case {
        const char* what;
        double heldSeconds;
        Vector2 end;
        bool tap;
    };
    // Only the first case stays within both limits, with 0.1 seconds held and 2 units moved. Each
    // of the others breaks one limit: 0.5 seconds held, or 20 units moved.
    const Case cases[] = {
        {"quick and still", 0.1, {102, 100}, true},
        {"too long", 0.5, {100, 100}, false},
        {"moved too far", 0.1, {120, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame();
        screen.InjectTouch(1, TouchPhase::Began, {100, 100});
        Frame(c.heldSeconds);
        screen.InjectTouch(1, TouchPhase::Ended, c.end);
        const InputControl* tap = screen.FindControl("touch0/tap");
        // A tap is known only when the finger lifts, so press and release fall in the same frame
        // and the control is already up again when read.
        EXPECT_EQ(tap->WasPressedThisFrame(), c.tap);
        EXPECT_EQ(tap->WasReleasedThisFrame(), c.tap);
        EXPECT_FALSE(tap->IsPressed());
        Frame();
    }
}

TEST(TouchActionTest, TapOfTheSecondFingerPressesAnActionOnce) {
    InputSystem input;
    InputAssetLoadResult result =
        ParseInputActionAsset(R"({"name": "A", "maps": [{"name": "M", "actions": [
        {"name": "Fire1", "type": "button", "bindings": [{"path": "<Touchscreen>/touch1/tap"}]}]}]})",
                              input.Composites());
    ASSERT_TRUE(result.asset);
    input.AddAsset(std::move(*result.asset)).Enable();
    Touchscreen& screen = input.AddTouchscreen();
    input.BeginFrame(1.0);
    // Finger 1 has to land first so that finger 2 gets slot 1, the one the binding reads.
    screen.InjectTouch(1, TouchPhase::Began, {0, 0});
    screen.InjectTouch(2, TouchPhase::Began, {50, 50});
    input.Update();
    InputAction* fire = input.FindAction("Fire1");
    // Landing alone is no tap; the action fires when the finger lifts 0.1 seconds later.
    EXPECT_FALSE(fire->WasPressedThisFrame());
    input.BeginFrame(1.1);
    screen.InjectTouch(2, TouchPhase::Ended, {50, 50});
    input.Update();
    EXPECT_TRUE(fire->WasPressedThisFrame());
    EXPECT_TRUE(fire->WasReleasedThisFrame());
    input.BeginFrame(1.2);
    input.Update();
    EXPECT_FALSE(fire->WasPressedThisFrame());
}

}  // namespace
}  // namespace engine::input::testing
