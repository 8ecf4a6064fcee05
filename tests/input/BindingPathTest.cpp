// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/input/BindingPath.h"

namespace engine::input {
namespace {

// Checks how BindingPath::Parse splits "<layout>/control". The layout is kept exactly as written,
// with colons and double spaces, and the control part may itself contain slashes. Malformed text
// gives an empty optional, so success is asserted before the result is read.
TEST(BindingPathTest, ParsesLayoutAndControl) {
    struct Case {
        const char* text;
        const char* layout;
        const char* control;
    };
    const Case good[] = {
        {"<Keyboard>/f", "Keyboard", "f"},
        {"<Gamepad>/leftStick/x", "Gamepad", "leftStick/x"},
        {"<HID::USB  Joystick>/stick/x", "HID::USB  Joystick", "stick/x"},
        {"<Touchscreen>/touch1/tap", "Touchscreen", "touch1/tap"},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        std::optional<BindingPath> path = BindingPath::Parse(c.text);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->layout, c.layout);
        EXPECT_EQ(path->control, c.control);
    }
    // Both parts must be present, with brackets and slash in place, and no segment of the control
    // may be empty, at its start or its end.
    for (const char* bad : {"", "f", "<>/f", "<Keyboard>", "<Keyboard>/", "<Keyboard>f",
                            "Keyboard/f", "<Keyboard>//f", "<Gamepad>/leftStick/", "<Keyboard"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BindingPath::Parse(bad));
    }
}

}  // namespace
}  // namespace engine::input
