// SPDX-License-Identifier: MIT
// The built-in composites, driven through real key bindings.
#include "InputTestSupport.h"
#include "engine/input/AxisComposite.h"
#include "engine/input/Vector2Composite.h"

namespace engine::input::testing {
namespace {

// Drives axis and vector composites from an action asset through injected key and trigger input,
// and reads the resulting action values. The fixture loads the asset once per test; each test then
// sets device state inside a frame and checks what the action reports after it. Throttle has two
// competing axis bindings, Gimbal lets one side win, Move is normalised and Raw is not. The last
// test skips assets and devices and evaluates an AxisComposite directly.
constexpr const char* kAsset = R"({
  "name": "Composites",
  "maps": [{"name": "Drone", "actions": [
    {"name": "Throttle", "type": "value", "controlType": "axis", "bindings": [
      {"composite": "1DAxis", "parameters": {"minValue": -0.3, "maxValue": 0.3},
       "parts": {"negative": "<Keyboard>/d", "positive": "<Keyboard>/e"}},
      {"composite": "1DAxis", "parts": {"negative": "<Keyboard>/x", "positive": "<Keyboard>/4"}}]},
    {"name": "Gimbal", "type": "value", "controlType": "axis", "bindings": [
      {"composite": "1DAxis", "parameters": {"whichSideWins": "positive"},
       "parts": {"negative": "<Gamepad>/rightTrigger", "positive": "<Gamepad>/leftTrigger"}}]},
    {"name": "Move", "type": "value", "controlType": "vector2", "bindings": [
      {"composite": "2DVector", "parts": {"up": ["<Keyboard>/w", "<Keyboard>/upArrow"], "down": "<Keyboard>/s",
                                          "left": "<Keyboard>/a", "right": "<Keyboard>/d"}}]},
    {"name": "Raw", "type": "value", "controlType": "vector2", "bindings": [
      {"composite": "2DVector", "parameters": {"mode": "digital"},
       "parts": {"up": "<Keyboard>/i", "down": "<Keyboard>/k", "left": "<Keyboard>/j", "right": "<Keyboard>/l"}}]}
  ]}]
})";

class CompositeTest : public InputFixture {
  protected:
    CompositeTest() { Load(kAsset); }
    // Makes the given keys the only ones held: all keys are released first, then the listed ones
    // pressed, within the same frame. Rows of a table therefore don't depend on the row before. A
    // key held in two successive rows is released and pressed again, so use this for values and
    // not for press or release edges.
    void Hold(const std::vector<const char*>& keys) {
        Frame([&] {
            for (std::string_view key : Keyboard::KeyNames()) keyboard.Release(key);
            for (const char* key : keys) keyboard.Press(key);
        });
    }
};

TEST_F(CompositeTest, OneDimensionalAxisOverKeys) {
    struct Case {
        std::vector<const char*> keys;
        float throttle;
    };
    // Each binding is evaluated on its own and the value with the larger magnitude wins; they are
    // not added. With d and 4 held the pairs give -0.3 and 1.0, so the result is 1.0 and not 0.7.
    const Case cases[] = {
        {{}, 0.0f},         {{"e"}, 0.3f},       // fine pair limited to 0.3
        {{"d"}, -0.3f},     {{"d", "e"}, 0.0f},  // opposite keys cancel
        {{"4"}, 1.0f},                           // full pair
        {{"x", "4"}, 0.0f}, {{"e", "4"}, 1.0f},  // the stronger binding wins
        {{"d", "4"}, 1.0f},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (const char* key : c.keys) keys += std::string(key) + " ";
        SCOPED_TRACE("keys: " + keys);
        Hold(c.keys);
        EXPECT_FLOAT_EQ(Action("Throttle").ReadFloat(), c.throttle);
    }
}

TEST_F(CompositeTest, ActiveControlOfACompositeIsItsStrongestKey) {
    Hold({"e"});
    ASSERT_TRUE(Action("Throttle").ActiveControl());
    // The active control is the key itself, not the composite or the name of its part.
    EXPECT_EQ(Action("Throttle").ActiveControl()->path, "<Keyboard>/e");
    EXPECT_TRUE(Action("Throttle").ActiveControl()->isButton);
}

TEST_F(CompositeTest, PositiveSideWinsWhenBothTriggersAreDown) {
    InputAction& gimbal = Action("Gimbal");
    Frame([&] { gamepad.InjectTrigger("rightTrigger", 0.8f); });
    EXPECT_FLOAT_EQ(gimbal.ReadFloat(), -0.8f);
    // The right trigger is still at 0.8 from the frame before. The positive side wins even though
    // it is weaker, giving 0.4, where a difference would give -0.4.
    Frame([&] { gamepad.InjectTrigger("leftTrigger", 0.4f); });
    EXPECT_FLOAT_EQ(gimbal.ReadFloat(), 0.4f);
}

TEST_F(CompositeTest, TwoDimensionalVectorIsNormalised) {
    // Each component of a unit-length diagonal: (1, 1) divided by its length, the square root of
    // 2, is about (0.707, 0.707).
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<const char*> keys;
        Vector2 move;
    };
    // Opposite parts cancel before normalising, so w, s and a give (-1, 0). Two keys on one part
    // count once: w, upArrow and a give the plain diagonal, not one that leans upward.
    const Case cases[] = {
        {{"w"}, {0, 1}},      {{"upArrow"}, {0, 1}},  // a second key on the same part
        {{"w", "d"}, {d, d}},                         // diagonal keeps length 1
        {{"w", "s"}, {0, 0}}, {{"w", "s", "a"}, {-1, 0}}, {{"w", "upArrow", "a"}, {-d, d}},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        Vector2 move = Action("Move").ReadVector2();
        EXPECT_NEAR(move.x, c.move.x, 1e-6f);
        EXPECT_NEAR(move.y, c.move.y, 1e-6f);
    }
}

TEST_F(CompositeTest, DigitalModeDoesNotNormalise) {
    Hold({"i", "l"});
    // Up and right stay at 1 each, so this diagonal has a length of about 1.41.
    EXPECT_EQ(Action("Raw").ReadVector2(), Vector2(1, 1));
}

TEST(AxisCompositeTest, AsymmetricRangeRestsAtItsMiddle) {
    AxisComposite axis(0, 1);
    // The inputs are ordered negative part first, positive part second.
    InputValue none[2] = {InputValue::Scalar(0), InputValue::Scalar(0)};
    InputValue both[2] = {InputValue::Scalar(1), InputValue::Scalar(1)};
    InputValue half[2] = {InputValue::Scalar(0), InputValue::Scalar(0.5f)};
    EXPECT_FLOAT_EQ(axis.Evaluate(none).v.x, 0.5f);
    EXPECT_FLOAT_EQ(axis.Evaluate(both).v.x, 0.5f);
    // The positive part moves the value from the middle towards the maximum: 0.5 + 0.5 * (1 - 0.5)
    // = 0.75. Swapped inputs would land below the middle instead.
    EXPECT_FLOAT_EQ(axis.Evaluate(half).v.x, 0.75f);
}

}  // namespace
}  // namespace engine::input::testing
