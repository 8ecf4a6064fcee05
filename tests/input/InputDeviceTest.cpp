// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "engine/input/Gamepad.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"

namespace engine::input {
namespace {

// Exercises devices on their own, without an input system or actions: control values are injected
// straight into a gamepad, keyboard or mouse and read back. Paths resolve to handles, from which
// value, leaf control and full path are obtained. Reads reflect an injection immediately, and
// BeginFrame is what ends the press and release edges. The remaining tests cover unknown names,
// the key list, the press point of an analog trigger and the layouts a gamepad matches.
TEST(InputDeviceTest, GamepadPathsReadStoredAndDerivedControls) {
    Gamepad pad;
    pad.InjectStick("leftStick", {-0.5f, 0.75f});
    pad.InjectButton("dpad/up", true);
    pad.InjectButton("dpad/left", true);
    struct Case {
        const char* path;
        InputValue value;
        bool isButton;
    };
    // Directions are one-sided and never negative: with x at -0.5, left reads 0.5 and right reads
    // 0. The dpad vector is built from its buttons without normalising, so up and left give (-1,
    // 1). A trigger is a button even though its value is analog.
    const Case cases[] = {
        {"leftStick", InputValue::Vector({-0.5f, 0.75f}), false},
        {"leftStick/x", InputValue::Scalar(-0.5f), false},
        {"leftStick/up", InputValue::Scalar(0.75f), false},
        {"leftStick/down", InputValue::Scalar(0), false},
        {"leftStick/left", InputValue::Scalar(0.5f), false},
        {"leftStick/right", InputValue::Scalar(0), false},
        {"dpad", InputValue::Vector({-1, 1}), false},
        {"dpad/x", InputValue::Scalar(-1), false},
        {"dpad/up", InputValue::Scalar(1), true},
        {"rightTrigger", InputValue::Scalar(0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<ControlHandle> handle = pad.Resolve(c.path);
        ASSERT_TRUE(handle);
        EXPECT_EQ(pad.Read(*handle), c.value);
        const InputControl* leaf = pad.LeafOf(*handle);
        // The leaf may be null, which counts as not being a button.
        EXPECT_EQ(leaf && leaf->IsButton(), c.isButton);
        // The full path puts the layout in front and must give back the path that was resolved.
        EXPECT_EQ(pad.PathOf(*handle), std::string("<Gamepad>/") + c.path);
    }
    // Neither an unknown part, an empty path nor a further level below an axis resolves to
    // anything.
    for (const char* unknown : {"leftStick/z", "dpad/north", "stick", "", "leftStick/x/y"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(pad.Resolve(unknown));
    }
}

TEST(InputDeviceTest, InjectionByControlNameRefusesUnknownNames) {
    Keyboard keyboard;
    EXPECT_TRUE(keyboard.InjectKey("semicolon", true));
    EXPECT_TRUE(keyboard.IsPressed("semicolon"));
    EXPECT_FALSE(keyboard.InjectKey("hyper", true));
    // Asking about an unknown key gives false, just like a key that is up.
    EXPECT_FALSE(keyboard.IsPressed("hyper"));
    EXPECT_FALSE(keyboard.InjectControl("leftStick", 1)) << "vectors are not injected directly";
    Mouse mouse;
    EXPECT_FALSE(mouse.InjectButton("sideButton", true));
    // Key names are case-sensitive: f exists and F does not.
    EXPECT_TRUE(Keyboard::HasKey("f") && Keyboard::HasKey("numpadEnter") && !Keyboard::HasKey("F"));
}

TEST(InputDeviceTest, KeyNamesAreUniqueAndEveryKeyIsAButton) {
    Keyboard keyboard;
    std::set<std::string_view> seen;
    for (std::string_view key : Keyboard::KeyNames()) {
        SCOPED_TRACE(std::string(key));
        EXPECT_FALSE(key.empty());
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(key).second) << "listed twice";
        ASSERT_TRUE(keyboard.FindControl(key));
        EXPECT_TRUE(keyboard.FindControl(key)->IsButton());
    }
    // With unique names that all resolve, equal counts mean the keyboard has no control outside
    // the list.
    EXPECT_EQ(keyboard.Controls().size(), Keyboard::KeyNames().size());
}

TEST(InputDeviceTest, ButtonEdgesLastOneFrame) {
    Keyboard keyboard;
    keyboard.BeginFrame(0);
    keyboard.Press("f");
    keyboard.Press("f");  // a repeat is not a second press
    EXPECT_TRUE(keyboard.WasPressedThisFrame("f"));
    // Starting a frame drops the press edge but leaves the key held.
    keyboard.BeginFrame(0.1);
    EXPECT_FALSE(keyboard.WasPressedThisFrame("f"));
    EXPECT_TRUE(keyboard.IsPressed("f"));
    keyboard.Release("f");
    // The release edge is visible right after the injection, with no new frame in between.
    EXPECT_TRUE(keyboard.WasReleasedThisFrame("f"));
}

TEST(InputDeviceTest, AnalogButtonIsHeldFromThePressPoint) {
    Gamepad pad;
    // The pointer refers to the pad's live control, so it can be fetched once and shows later
    // injections.
    const InputControl* trigger = pad.FindControl("leftTrigger");
    pad.InjectTrigger("leftTrigger", kDefaultPressPoint - 0.01f);
    EXPECT_FALSE(trigger->IsPressed());
    EXPECT_FALSE(trigger->WasPressedThisFrame());
    // The threshold is inclusive: exactly the press point counts as held, and 0.01 below it does
    // not.
    pad.InjectTrigger("leftTrigger", kDefaultPressPoint);
    EXPECT_TRUE(trigger->IsPressed());
    EXPECT_TRUE(trigger->WasPressedThisFrame());
}

TEST(InputDeviceTest, GamepadAnswersToItsProductLayout) {
    // The optional argument names an additional layout. It does not replace "Gamepad", so general
    // bindings still match a product pad.
    Gamepad plain, product("TwinStickPad");
    EXPECT_TRUE(plain.MatchesLayout("Gamepad"));
    EXPECT_FALSE(plain.MatchesLayout("TwinStickPad"));
    EXPECT_TRUE(product.MatchesLayout("Gamepad"));
    EXPECT_TRUE(product.MatchesLayout("TwinStickPad"));
}

}  // namespace
}  // namespace engine::input
