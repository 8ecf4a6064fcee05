// SPDX-License-Identifier: MIT
// On-screen buttons pressing actions through the input manager: one table of
// press sequences for each kind of button, each step with what a reader of
// the action sees and what the button shows.

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "src/input/touch/EnhancedOnScreenButton.h"

namespace touch_testing {
namespace {

using Velmara3D::UI::Basic::EnhancedOnScreenButton;

// Down and Up press and release the pointer, Frame lets a step pass with the finger as it is, and
// Hide deactivates the button's object, which has to let go of a held action.
enum class Act { Down, Up, Frame, Hide };

// One action and what must be true right after it. `held` is a lasting state, while `pressed` and
// `released` are true only in the step where the action changes.
struct Step {
    Act act;
    bool held;      // GetButton("Jump") after the step
    bool pressed;   // GetButtonDown seen once after the step
    bool released;  // GetButtonUp seen once after the step
    bool toggleState;
};

struct ButtonCase {
    std::string name;
    bool isToggle;
    bool sustain;
    std::vector<Step> steps;
};
// GoogleTest finds this by its name and argument type, and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonTable : public TouchFixture, public ::testing::WithParamInterface<ButtonCase> {};

// `toggleState` and the action are separate things. A toggle without sustain holds the action only
// while the finger is down, but flips its state on each Down: true after the first, false after
// the second. With sustain, the first Down presses the action and the second one releases it, so
// both Ups change nothing.
TEST_P(ButtonTable, PressesTheActionAsTheFingerDoes) {
    const ButtonCase& c = GetParam();
    engine::Object* o = Panel("JumpButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    auto* button = o->AddComponent<EnhancedOnScreenButton>();
    button->m_ButtonAction = "Jump";
    button->isToggleButton = c.isToggle;
    button->sustainKey = c.sustain;
    button->buttonIcon = "icon-up";
    button->buttonIconPressed = "icon-down";
    rt.Step(1.0 / 60);
    // Placed once, over the button, so that every Down and Up in the table lands on it.
    pointer.MoveTo({640, 360});
    int index = 0;
    for (const Step& s : c.steps) {
        // Adds the step's index, counted from 0, to each failure message below.
        SCOPED_TRACE("step " + std::to_string(index++));
        switch (s.act) {
            case Act::Down:
                pointer.Press();
                break;
            case Act::Up:
                pointer.Release();
                break;
            case Act::Frame:
                pointer.Step();
                break;
            case Act::Hide:
                o->SetActive(false);
                break;
        }
        EXPECT_EQ(manager->GetButton("Jump"), s.held);
        // Reading uses up the press, so the order matters: the first read must match the table and
        // the second must be false. The release below is read in the same way.
        EXPECT_EQ(manager->GetButtonDown("Jump"), s.pressed);
        EXPECT_FALSE(manager->GetButtonDown("Jump")) << "a forced press is seen once";
        EXPECT_EQ(manager->GetButtonUp("Jump"), s.released);
        EXPECT_FALSE(manager->GetButtonUp("Jump")) << "a forced release is seen once";
        EXPECT_EQ(button->toggleState, s.toggleState);
        // The icon follows `toggleState` and not the held action. It is compared after each Down,
        // and after an Up only for plain buttons; Frame and Hide steps and a toggle's Up leave it
        // unchecked.
        if (s.act == Act::Down || (s.act == Act::Up && !c.isToggle)) {
            EXPECT_EQ(o->GetComponent<engine::ui::Image>()->sprite,
                      s.toggleState ? "icon-down" : "icon-up");
        }
    }
}

// clang-format off
//                 act         held   pressed released toggleState
INSTANTIATE_TEST_SUITE_P(
    Kinds, ButtonTable,
    ::testing::Values(
        ButtonCase{"PlainHoldsWhileTheFingerIsDown", false, false,
                   {{Act::Down,  true,  true,  false, true},
                    {Act::Frame, true,  false, false, true},
                    {Act::Up,    false, false, true,  false}}},
        ButtonCase{"SustainedToggleHoldsUntilPressedAgain", true, true,
                   {{Act::Down,  true,  true,  false, true},
                    {Act::Up,    true,  false, false, true},
                    {Act::Frame, true,  false, false, true},
                    {Act::Down,  false, false, true,  false},
                    {Act::Up,    false, false, false, false}}},
        ButtonCase{"ToggleWithoutSustainFlipsAndHoldsWhileDown", true, false,
                   {{Act::Down,  true,  true,  false, true},
                    {Act::Up,    false, false, true,  true},
                    {Act::Down,  true,  true,  false, false},
                    {Act::Up,    false, false, true,  false}}},
        ButtonCase{"PlainHiddenWhileHeldLetsGo", false, false,
                   {{Act::Down,  true,  true,  false, true},
                    {Act::Hide,  false, false, true,  false},
                    {Act::Up,    false, false, false, false}}},
        ButtonCase{"SustainedToggleHiddenLetsGo", true, true,
                   {{Act::Down,  true,  true,  false, true},
                    {Act::Up,    true,  false, false, true},
                    {Act::Hide,  false, false, true,  false}}},
        ButtonCase{"ToggleWithoutSustainHiddenWhileDownLetsGoAndKeepsItsState", true, false,
                   {{Act::Down,  true,  true,  false, true},
                    {Act::Hide,  false, false, true,  true},
                    {Act::Up,    false, false, false, true}}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace touch_testing
